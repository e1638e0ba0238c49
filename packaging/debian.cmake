# The Debian package, made by `cpack -G DEB` in a build directory (or
# `cpack --preset package`). Its version is the project's; the libraries it
# depends on (ncursesw, cairo, ERFA, libnova, libcsv, GeographicLib, libgps)
# are found by dpkg-shlibdeps (from dpkg-dev).

set(CPACK_PACKAGE_NAME karvelo)
set(CPACK_PACKAGE_VENDOR "the Karvelo authors")
set(KARVELO_MAINTAINER "Karvelo maintainers <maintainers@karvelo.invalid>"
  CACHE STRING "The package's maintainer: name <address>")
set(CPACK_PACKAGE_CONTACT "${KARVELO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
  "Karvelo is a console calculator for the navigator who reduces sights with the
printed HO-229 sight reduction tables. It prints a page of those tables (Hc, d
and Z, with the double second difference on request) for any latitude and
local hour angle, reduces a sight to Hc, Z and Zn, works a line of position by
the intercept method and computes the d and dsd corrections to a tabulated Hc.
It also draws the plotting sheet of a line of position and a printable table
page as SVG, PDF or PNG.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The drawings set their text in DejaVu Sans Mono, found through
# fontconfig; without it they fall back to another monospaced font.
# `karvelo gps` reads the receiver through gpsd (libgps, like
# libGeographicLib of the sailings, is found by dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, gpsd")
# Directories the package shares with the system belong to root, with the
# usual modes.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# What Debian asks of every package: its copyright in the machine-readable
# format and a compressed change log in the documentation directory.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
string(TIMESTAMP KARVELO_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in
  ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
if(GZIP_PROGRAM)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
    COMMAND ${GZIP_PROGRAM} -9nc changelog > changelog.gz
    DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/packaging
    VERBATIM)
  add_custom_target(changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

include(CPack)

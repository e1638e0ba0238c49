# The Debian package, made by `cpack -G DEB` in a build directory (or
# `cpack --preset package`). Its version is the project's; the libraries the
# program links (ERFA, libnova, GeographicLib) are found by dpkg-shlibdeps
# (from dpkg-dev), and those it opens while it runs (ncursesw, cairo, libgps,
# libcsv) are declared below.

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
# ncursesw, cairo, libgps and libcsv are opened by the interactive
# calculator, the drawings, the GPS and the CSV books while the program runs
# (karvelo_open_at_run_time in src/CMakeLists.txt), so dpkg-shlibdeps does
# not see them: each is declared as the package holding its SONAME asks of
# its users, in that package's shlibs entry ("libcairo 2 libcairo2 (>=
# 1.16.0)"). CPack adds what dpkg-shlibdeps finds to these.
find_program(KARVELO_DPKG_QUERY dpkg-query)
get_property(karvelo_run_time_libraries GLOBAL PROPERTY KARVELO_RUN_TIME_LIBRARIES)
set(karvelo_run_time_depends "")
foreach(library IN LISTS karvelo_run_time_libraries)
  if(NOT KARVELO_DPKG_QUERY)
    break()
  endif()
  get_filename_component(soname ${library} NAME)
  string(REGEX MATCH "^(.+)\\.so\\.(.+)$" matched ${soname})
  set(shlibs_name "${CMAKE_MATCH_1}")
  set(shlibs_version "${CMAKE_MATCH_2}")
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" shlibs_name "${shlibs_name}")
  execute_process(COMMAND ${KARVELO_DPKG_QUERY} -S "*/${soname}"
    OUTPUT_VARIABLE owners RESULT_VARIABLE status ERROR_QUIET)
  string(REGEX MATCH "^[^:,]+" owner "${owners}")
  set(depends "")
  if(matched AND status EQUAL 0 AND owner)
    execute_process(COMMAND ${KARVELO_DPKG_QUERY} --control-show ${owner} shlibs
      OUTPUT_VARIABLE shlibs ERROR_QUIET)
    string(REGEX MATCH "(^|\n)${shlibs_name} ${shlibs_version} ([^\n]+)" line "${shlibs}")
    set(depends "${CMAKE_MATCH_2}")
  endif()
  if(depends STREQUAL "")
    message(WARNING "no Debian package found for ${soname}: the package will not depend on it")
  else()
    list(APPEND karvelo_run_time_depends "${depends}")
  endif()
endforeach()
list(JOIN karvelo_run_time_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# The drawings set their text in DejaVu Sans Mono, found through
# fontconfig; without it they fall back to another monospaced font.
# `karvelo gps` reads the receiver through gpsd (libgps, declared above).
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

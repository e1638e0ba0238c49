# Writes the C++ table of the navigational stars from data/navstars.csv:
#   cmake -DCSV=navstars.csv -DOUT=navstars_table.inc -P navstars_table.cmake
# The columns are read by their names in the header row.
file(STRINGS "${CSV}" lines)
list(POP_FRONT lines header)
string(REPLACE "," ";" header "${header}")
foreach(column number name bayer ra_deg dec_deg pm_ra_cosdec_mas_yr pm_dec_mas_yr parallax_mas
        radial_velocity_km_s vmag)
  list(FIND header ${column} index_${column})
  if(index_${column} LESS 0)
    message(FATAL_ERROR "${CSV}: no column ${column}")
  endif()
endforeach()
set(table "")
foreach(line IN LISTS lines)
  string(REPLACE "," ";" fields "${line}")
  set(row "")
  foreach(column number name bayer ra_deg dec_deg pm_ra_cosdec_mas_yr pm_dec_mas_yr parallax_mas
          radial_velocity_km_s vmag)
    list(GET fields ${index_${column}} value)
    if(column STREQUAL "name" OR column STREQUAL "bayer")
      set(value "\"${value}\"")
    endif()
    string(APPEND row "${value}, ")
  endforeach()
  string(APPEND table "    {${row}},\n")
endforeach()
file(WRITE "${OUT}.tmp" "${table}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)

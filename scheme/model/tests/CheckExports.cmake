# Checks that libschemeui.so exports exactly the listed functions (demangled,
# one a line in ExpectedExports.txt): what the plug-ins link against, and
# nothing else of ours. Run as: cmake -DLIBRARY=<path> -P CheckExports.cmake
find_program(NM nm REQUIRED)
execute_process(COMMAND ${NM} -D --defined-only -C ${LIBRARY}
  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${out}")
set(actual "")
foreach(line IN LISTS lines)
  # Text symbols only; weak instantiations of the standard library are not ours.
  if(line MATCHES "^[0-9a-f]+ T (.*)$")
    list(APPEND actual "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES actual)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/ExpectedExports.txt expected)
set(missing ${expected})
list(REMOVE_ITEM missing ${actual})
set(extra ${actual})
list(REMOVE_ITEM extra ${expected})
if(missing OR extra)
  message(FATAL_ERROR "Exports differ.\nMissing: ${missing}\nUnexpected: ${extra}")
endif()
list(LENGTH actual n)
message(STATUS "${n} exports as expected")

# cmake -DDIR=<mode>/rules -P CheckRulesIncludes.cmake
# Fails when a file of a mode's rules includes a header of the game or the engine: the rules
# include the standard library, outside libraries and rules folders only.
file(GLOB files ${DIR}/*.h ${DIR}/*.cpp)
set(bad)
foreach(f ${files})
  file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" path "${line}")
    if(NOT path MATCHES "/rules/" AND path MATCHES "/")
      list(APPEND bad "${f}: ${path}")
    endif()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "rules include headers outside the rules:\n  ${text}")
endif()
message(STATUS "${DIR}: includes only the standard library, outside libraries and rules")

# cmake -DDIR=<mode>/rules -P CheckRulesIncludes.cmake
# Fails when a file of a mode's rules includes a header of the game or the engine: the rules
# include the standard library, outside libraries, rules folders and a family's common/ only.
file(GLOB files ${DIR}/*.h ${DIR}/*.cpp)
set(bad)
foreach(f ${files})
  file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" path "${line}")
    if(path MATCHES "/" AND NOT path MATCHES "/rules/" AND NOT path MATCHES "^modes/[^/]+/common/")
      list(APPEND bad "${f}: ${path}")
    endif()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "rules include headers outside the rules:\n  ${text}")
endif()
message(STATUS "${DIR}: includes only the standard library, outside libraries, rules and common/")

# cmake -DSOURCE_ROOT=<source dir> -P CheckLayerIncludes.cmake
# The layer rule of DESIGN.md, by include: a file of a layer includes headers of its own folder and
# of lower layers only. Lowest first; levels/types, the level vocabulary, sits below the backend,
# the rest of levels/ above online/. The four features share one layer and stand in this order
# among themselves (their subsystem numbers), so none of them can include another in a circle.
# A lower layer that must tell a higher one something does it through a callback, an interface or
# event it owns, or the bus; a file listed under `exceptions` is a known upward include kept for
# now (with the reason), and a new one fails this check.
cmake_minimum_required(VERSION 3.22)
set(layers engine framework levels/types backend online levels modes analytics ads rewards contests app)

set(exceptions
    # None today. A known upward include kept for a while is listed here as
    # "<file>><layer>", with the reason above it.
    )

# The layer folder of a path from the root ("levels/types/GameType.h" -> levels/types); "" for
# anything outside the layers.
function(layer_of path out)
  if(path MATCHES "^levels/types/")
    set(${out} levels/types PARENT_SCOPE)
    return()
  endif()
  string(REGEX MATCH "^[^/]+" top "${path}")
  if(top IN_LIST layers)
    set(${out} ${top} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(bad)
set(checked 0)
foreach(folder engine framework backend online levels modes analytics ads rewards contests)
  file(GLOB_RECURSE files ${SOURCE_ROOT}/${folder}/*.h ${SOURCE_ROOT}/${folder}/*.cpp)
  foreach(f ${files})
    file(RELATIVE_PATH rel ${SOURCE_ROOT} ${f})
    layer_of("${rel}" from)
    list(FIND layers ${from} from_rank)
    file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" path "${line}")
      layer_of("${path}" to)
      if(to STREQUAL "")
        continue()
      endif()
      math(EXPR checked "${checked} + 1")
      list(FIND layers ${to} to_rank)
      if(to_rank GREATER from_rank AND NOT "${rel}>${to}" IN_LIST exceptions)
        list(APPEND bad "${rel} (${from}) includes ${path} (${to})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "upward includes between the layers (DESIGN.md, Layers):\n  ${text}")
endif()
if(checked EQUAL 0)
  message(FATAL_ERROR "no include of a layer found under ${SOURCE_ROOT}: wrong SOURCE_ROOT?")
endif()
message(STATUS "${checked} includes between the layers' folders, none upward but the listed exceptions")

# game_library(<target> [DEPS <targets>...])
# A static library from every .cpp under the current folder (not its subfolders
# that have their own CMakeLists.txt). Include paths are rooted at the project
# root, so code includes "engine/core/GameObject.h".
function(game_library target)
  cmake_parse_arguments(GL "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${srcs} ${hdrs})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${GL_DEPS} PRIVATE ${GL_PRIVATE_DEPS})
endfunction()

# game_tests(<target> [DIRS <dirs relative to tests/>...] DEPS <targets>...)
# One GoogleTest executable per library, registered with CTest.
function(game_tests target)
  cmake_parse_arguments(GT "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(d ${GT_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE ${GT_DEPS} test_support GTest::gmock GTest::gtest)
  target_compile_definitions(${target} PRIVATE GAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  game_test_pch(${target})
  include(GoogleTest)
  gtest_discover_tests(${target} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "GAME_ASSETS=${CMAKE_SOURCE_DIR}/assets")
endfunction()

# The tests' own files are built for debugging (-Og, full debug information) rather than at the
# build type's -O2: half the build's compile time is test files, and -Og takes about a quarter of
# it off. The code under test, in the game's libraries, keeps the build type's flags; Debug builds
# keep -O0.
set(GAME_TEST_COMPILE_OPTIONS $<$<NOT:$<CONFIG:Debug>>:-Og>)

# game_test_pch_donor()
# One precompiled header of GoogleTest and JSON, built once (target test_pch) and used by every
# test executable: parsing them again in each test file was a large share of the build. Only
# outside headers go in, so changing the game's headers never rebuilds it.
function(game_test_pch_donor)
  set(src ${CMAKE_CURRENT_BINARY_DIR}/test_pch.cpp)
  if(NOT EXISTS ${src})
    file(WRITE ${src} "")
  endif()
  add_library(test_pch OBJECT ${src})
  target_link_libraries(test_pch PRIVATE GTest::gmock GTest::gtest nlohmann_json::nlohmann_json)
  # The same definitions and options as a test executable, so the header fits all of them.
  target_compile_definitions(test_pch PRIVATE GAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_compile_options(test_pch PRIVATE ${GAME_TEST_COMPILE_OPTIONS})
  target_precompile_headers(test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>)
endfunction()

# game_test_pch(<target>): a test executable uses the shared precompiled header and the tests'
# compile options.
function(game_test_pch target)
  target_compile_options(${target} PRIVATE ${GAME_TEST_COMPILE_OPTIONS})
  if(TARGET test_pch)
    target_precompile_headers(${target} REUSE_FROM test_pch)
    # GCC 12 loses the system-header mark of what comes from a precompiled header, so its known
    # false bounds warnings on inlined std::string code show up in the tests (std::string(a) + "b").
    # The tests still have their bounds checked when they run under AddressSanitizer.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread
                                               -Wno-restrict)
    endif()
  endif()
endfunction()

# game_bench(<target> <source> DEPS <targets>...)
function(game_bench target source)
  cmake_parse_arguments(GB "" "" "DEPS" ${ARGN})
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE ${GB_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${target} PRIVATE GAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# game_mode(<mode> [DEPS <targets>...] [RULES_DEPS <targets>...] [TESTS <dir>])
# A puzzle mode made from the current folder, in the shape modes/README.md gives:
#   rules/*.cpp       mode_<mode>_rules, the engine-free rules, on modes/common. RULES_DEPS may add outside
#                     libraries (nlohmann_json...) and engine-free shared pieces of the modes
#                     (a family's common/); linking any library of the engine or of the game's
#                     other layers stops the configure, and a test refuses their headers.
#   *.cpp             mode_<mode>, the views, windows, level manager and Register<Mode>Mode(),
#                     on the rules, the mode kit (modes/kit), the framework, the level catalogue
#                     and DEPS.
#   TESTS             the mode's tests (default: its mirror under tests/): mode_<mode>_rules_tests
#                     from TESTS/rules/, mode_<mode>_tests from TESTS/ itself; a TESTS folder with
#                     a CMakeLists.txt of its own registers them instead.
# A mode under modes/ joins the boot list: GAME_MODE_LIBRARIES, which the boot library links, and
# its Register<Mode>Mode(), declared in the folder's Register<Mode>Mode.h, which the generated
# boot list calls (game_boot_list). Test modes elsewhere are registered by their tests only.
function(game_mode mode)
  cmake_parse_arguments(GM "" "TESTS" "DEPS;RULES_DEPS" ${ARGN})
  set(rules mode_${mode}_rules)
  file(GLOB rules_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/rules/*.cpp)
  file(GLOB rules_hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/rules/*.h)
  add_library(${rules} STATIC ${rules_srcs} ${rules_hdrs})
  target_include_directories(${rules} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${rules} PUBLIC modes_common ${GM_RULES_DEPS})
  # Checked once every target exists, so links added after this call count too.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL _game_check_rules_links \"${rules}\")")

  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(mode_${mode} STATIC ${srcs} ${hdrs})
  target_include_directories(mode_${mode} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(mode_${mode} PUBLIC ${rules} modes_kit framework levels ${GM_DEPS})
  set_property(TARGET mode_${mode} PROPERTY GAME_MODE_VIEWS TRUE)
  string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${CMAKE_SOURCE_DIR}/modes/" under_modes)
  if(under_modes EQUAL 0)
    _game_registration(mode_${mode} "Register*Mode.h" registration)
    set_property(GLOBAL APPEND PROPERTY GAME_MODE_LIBRARIES mode_${mode})
    set_property(GLOBAL APPEND PROPERTY GAME_MODE_REGISTRATIONS "${registration}")
  endif()

  if(NOT GAME_BUILD_TESTS)
    return()
  endif()
  if(GM_TESTS)
    get_filename_component(tests_dir ${GM_TESTS} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  else()
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(tests_dir ${CMAKE_SOURCE_DIR}/tests/${rel})
  endif()
  if(NOT EXISTS ${tests_dir}/CMakeLists.txt)
    # What a mode's tests stand on: the rules tests read the shipped catalogue with the JSON reader;
    # the views tests draw pages with the offscreen painter and keep the pictures in the build
    # folder (GAME_BINARY_DIR). Both find the shipped assets (GAME_SOURCE_DIR, GAME_ASSETS).
    file(RELATIVE_PATH tests_rel ${CMAKE_SOURCE_DIR}/tests ${tests_dir})
    game_tests(${rules}_tests DIRS ${tests_rel}/rules DEPS ${rules} nlohmann_json::nlohmann_json)
    # The views tests stand above every layer: a page is tested with the features it shows (the
    # wallet behind a hint, the ads behind a skip button), as the game registers them.
    game_tests(mode_${mode}_tests DIRS ${tests_rel} DEPS mode_${mode} engine_render rewards ads)
    if(TARGET mode_${mode}_tests)
      target_compile_definitions(mode_${mode}_tests PRIVATE GAME_BINARY_DIR="${CMAKE_BINARY_DIR}")
    endif()
    # A mode's test programs go where its tests' folder mirrors into the build (build/tests/modes/...),
    # not beside its libraries.
    foreach(t ${rules}_tests mode_${mode}_tests)
      if(TARGET ${t} AND NOT GM_TESTS)
        set_target_properties(${t} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/${tests_rel})
      endif()
    endforeach()
  endif()
  add_test(NAME ${rules}.IncludesNoGameOrEngineHeader
           COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_CURRENT_SOURCE_DIR}/rules -DSOURCE_ROOT=${CMAKE_SOURCE_DIR} -P
                   ${CMAKE_SOURCE_DIR}/cmake/CheckRulesIncludes.cmake)
endfunction()

# The rules target of a mode, and everything it links, stays off the engine's libraries and the
# game's other layers: outside (imported) libraries are fine, and so are the engine-free pieces
# under modes/ (other rules, a family's common/), whose own links are followed in turn.
function(_game_check_rules_links rules)
  set(queue ${rules})
  set(seen)
  while(queue)
    list(POP_FRONT queue t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(imported ${t} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(dir ${t} SOURCE_DIR)
    get_target_property(views ${t} GAME_MODE_VIEWS)
    string(FIND "${dir}/" "${CMAKE_SOURCE_DIR}/modes/" in_modes)
    string(FIND "${dir}/" "${CMAKE_SOURCE_DIR}/tests/modes/" in_test_modes)
    if(views OR (NOT in_modes EQUAL 0 AND NOT in_test_modes EQUAL 0))
      message(FATAL_ERROR "${rules} links ${t}, a library of the engine or of the game's other layers: "
                          "a mode's rules stay engine-free (modes/README.md).")
    endif()
    foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(libs ${t} ${prop})
      if(libs)
        foreach(l ${libs})
          string(REGEX REPLACE "^\\$<LINK_ONLY:(.+)>$" "\\1" l "${l}")
          string(REGEX REPLACE "::@.*$" "" l "${l}")
          list(APPEND queue ${l})
        endforeach()
      endif()
    endforeach()
  endwhile()
endfunction()

# game_feature(<target> [DEPS <targets>...])
# A feature of the meta-game made from the current folder: a subsystem's folder (analytics/,
# ads/, rewards/, contests/) or the folder of one feature inside it (rewards/<feature>/). One
# static library <target> from every source under the folder, but for the subfolders that have a
# CMakeLists.txt of their own: those join the build after it, each a feature of its own. The
# library stands on DEPS. Its one registration function is Register<Name>(), declared in the
# folder's only Register<Name>.h; it joins the boot list after the modes and the features
# before it (GAME_FEATURE_LIBRARIES, GAME_FEATURE_REGISTRATIONS).
function(game_feature target)
  cmake_parse_arguments(GF "" "" "DEPS" ${ARGN})
  set(here ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${here}/*/CMakeLists.txt)
  set(own_dirs)
  foreach(l ${lists})
    get_filename_component(d ${l} DIRECTORY)
    list(APPEND own_dirs ${d})
  endforeach()
  # Only the outermost of them: a feature inside one of those is its business.
  set(top_dirs)
  foreach(d ${own_dirs})
    set(inner FALSE)
    foreach(o ${own_dirs})
      string(FIND "${d}/" "${o}/" at)
      if(NOT o STREQUAL d AND at EQUAL 0)
        set(inner TRUE)
      endif()
    endforeach()
    if(NOT inner)
      list(APPEND top_dirs ${d})
    endif()
  endforeach()
  list(SORT top_dirs)
  file(GLOB_RECURSE all_srcs CONFIGURE_DEPENDS ${here}/*.cpp ${here}/*.h)
  set(srcs)
  foreach(f ${all_srcs})
    set(theirs FALSE)
    foreach(d ${top_dirs})
      string(FIND "${f}" "${d}/" at)
      if(at EQUAL 0)
        set(theirs TRUE)
      endif()
    endforeach()
    if(NOT theirs)
      list(APPEND srcs ${f})
    endif()
  endforeach()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${GF_DEPS})
  _game_registration(${target} "Register*.h" registration)
  set_property(GLOBAL APPEND PROPERTY GAME_FEATURE_LIBRARIES ${target})
  set_property(GLOBAL APPEND PROPERTY GAME_FEATURE_REGISTRATIONS "${registration}")
  foreach(d ${top_dirs})
    add_subdirectory(${d})
  endforeach()
endfunction()

# _game_registration(<target> <header glob> <out var>)
# The registration function of the library made from the current folder: the folder's one header
# matching the glob, named after the function it declares (RegisterPairsMode.h declares
# void RegisterPairsMode();). Answers "<header path from the root>|<function>".
function(_game_registration target pattern out)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
  list(LENGTH headers n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "${target}: ${CMAKE_CURRENT_SOURCE_DIR} needs exactly one ${pattern}, the header of its "
                        "registration function, for the boot list; found ${n}.")
  endif()
  get_filename_component(function ${headers} NAME_WE)
  file(READ ${headers} text)
  if(NOT text MATCHES "void[ \t]+${function}[ \t]*\\([ \t]*\\)[ \t]*;")
    message(FATAL_ERROR "${target}: ${headers} does not declare void ${function}(); the boot list calls it.")
  endif()
  file(RELATIVE_PATH header ${CMAKE_SOURCE_DIR} ${headers})
  set(${out} "${header}|${function}" PARENT_SCOPE)
endfunction()

# game_boot_list(<template> <output>)
# Writes the boot list, a source of the boot library that calls every registration function in
# layer order: the template's fixed lower layers, then each game_mode() and game_feature() in the
# order they joined. Call it once every mode and feature has joined (from app/game).
function(game_boot_list template output)
  get_property(registrations GLOBAL PROPERTY GAME_MODE_REGISTRATIONS)
  get_property(feature_registrations GLOBAL PROPERTY GAME_FEATURE_REGISTRATIONS)
  list(APPEND registrations ${feature_registrations})
  set(GAME_BOOT_INCLUDES "")
  set(GAME_BOOT_CALLS "")
  foreach(r ${registrations})
    string(REPLACE "|" ";" parts "${r}")
    list(GET parts 0 header)
    list(GET parts 1 function)
    string(APPEND GAME_BOOT_INCLUDES "#include \"${header}\"\n")
    string(APPEND GAME_BOOT_CALLS "    ${function}();\n")
  endforeach()
  configure_file(${template} ${output} @ONLY)
endfunction()

# game_check_layer_links()
# The layer rule by link: a library of the engine, the framework, the level vocabulary, the
# backend, online/ or the level flow links nothing of a higher layer (the modes, the features,
# app/), directly or through what it links. Call it once every target exists (the root does).
# The include check (cmake/CheckLayerIncludes.cmake, a test) holds the same rule for headers.
function(game_check_layer_links)
  set(layers engine framework levels/types backend online levels modes analytics ads rewards contests app)
  _game_targets_under(${CMAKE_SOURCE_DIR} all_targets)
  foreach(t ${all_targets})
    _game_layer_rank(${t} rank)
    list(FIND layers levels levels_rank)
    if(rank LESS 0 OR rank GREATER levels_rank)
      continue()
    endif()
    set(queue ${t})
    set(seen)
    while(queue)
      list(POP_FRONT queue l)
      if(l IN_LIST seen OR NOT TARGET ${l})
        continue()
      endif()
      list(APPEND seen ${l})
      get_target_property(imported ${l} IMPORTED)
      if(imported)
        continue()
      endif()
      _game_layer_rank(${l} linked_rank)
      if(linked_rank GREATER rank)
        list(GET layers ${rank} from)
        list(GET layers ${linked_rank} to)
        message(FATAL_ERROR "${t} (${from}) links ${l} (${to}), directly or through what it links: a library "
                            "of a higher layer. The lower layer gives it a hook, an interface or an event "
                            "instead (DESIGN.md, Layers).")
      endif()
      foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(libs ${l} ${prop})
        if(libs)
          foreach(x ${libs})
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.+)>$" "\\1" x "${x}")
            string(REGEX REPLACE "::@.*$" "" x "${x}")
            list(APPEND queue ${x})
          endforeach()
        endif()
      endforeach()
    endwhile()
  endforeach()
endfunction()

# The position of a target's folder in the layer list; -1 outside the layers (tests, tools' own).
function(_game_layer_rank target out)
  set(layers engine framework levels/types backend online levels modes analytics ads rewards contests app)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  set(folder "")
  if(rel MATCHES "^levels/types(/|$)")
    set(folder levels/types)
  else()
    string(REGEX MATCH "^[^/]+" folder "${rel}")
  endif()
  list(FIND layers "${folder}" rank)
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

function(_game_targets_under dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s ${subdirs})
    _game_targets_under(${s} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

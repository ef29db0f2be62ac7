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
#   rules/*.cpp       mode_<mode>_rules, the engine-free rules. RULES_DEPS may add outside
#                     libraries (nlohmann_json...) and engine-free shared pieces of the modes
#                     (a family's common/); linking any library of the engine or of the game's
#                     other layers stops the configure, and a test refuses their headers.
#   *.cpp             mode_<mode>, the views, windows, level manager and Register<Mode>Mode(),
#                     on the rules, the framework, the level catalogue and DEPS.
#   TESTS             the mode's tests (default: its mirror under tests/): mode_<mode>_rules_tests
#                     from TESTS/rules/, mode_<mode>_tests from TESTS/ itself; a TESTS folder with
#                     a CMakeLists.txt of its own registers them instead.
# A mode under modes/ joins GAME_MODE_LIBRARIES, which the boot library links.
function(game_mode mode)
  cmake_parse_arguments(GM "" "TESTS" "DEPS;RULES_DEPS" ${ARGN})
  set(rules mode_${mode}_rules)
  file(GLOB rules_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/rules/*.cpp)
  file(GLOB rules_hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/rules/*.h)
  add_library(${rules} STATIC ${rules_srcs} ${rules_hdrs})
  target_include_directories(${rules} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${rules} PUBLIC ${GM_RULES_DEPS})
  # Checked once every target exists, so links added after this call count too.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL _game_check_rules_links \"${rules}\")")

  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(mode_${mode} STATIC ${srcs} ${hdrs})
  target_include_directories(mode_${mode} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(mode_${mode} PUBLIC ${rules} framework levels ${GM_DEPS})
  set_property(TARGET mode_${mode} PROPERTY GAME_MODE_VIEWS TRUE)
  string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${CMAKE_SOURCE_DIR}/modes/" under_modes)
  if(under_modes EQUAL 0)
    set_property(GLOBAL APPEND PROPERTY GAME_MODE_LIBRARIES mode_${mode})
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
    game_tests(mode_${mode}_tests DIRS ${tests_rel} DEPS mode_${mode} engine_render)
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

# Every engine module and the game are object libraries built from all .cpp files of their folders.
# Final programs (the game, tests, benchmarks) link the objects of every module they need directly, so
# that components registered with SD_COMPONENT in a .cpp nobody calls into are never dropped by the linker.
function(sd_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 reports false -Wrestrict overlaps inside std::string, and false -Wmaybe-uninitialized reads inside
  # std::optional, at -O2 and above.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict -Wno-maybe-uninitialized>)
endfunction()

# Files of a module share heavy headers (JSON, fmt, GoogleTest): compiled in batches of eight (CMake's unity
# build) they build about twice as fast. Names in a file's anonymous namespace must therefore be unique within
# its module. SD_UNITY=OFF builds file by file.
option(SD_UNITY "Compile each module's files in batches" ON)
function(sd_unity_build target)
  if(SD_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # In a batch every file is an included one, so GCC would flag coroutine frames of local types.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# sd_library(NAME DIRS dir... DEPS target...)
function(sd_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A module still being written: headers only for now.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  else()
    add_library(${name} OBJECT ${sources})
    sd_unity_build(${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_definitions(${name} PUBLIC SD_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
    sd_warnings(${name})
  endif()
  set_property(GLOBAL PROPERTY SD_DEPS_${name} "${ARG_DEPS}")
endfunction()

# Links `target` with the given modules and every module they depend on.
function(sd_link_modules target)
  set(pending ${ARGN})
  set(done "")
  while(pending)
    list(POP_FRONT pending module)
    if(module IN_LIST done OR NOT module MATCHES "^sd_")
      continue()
    endif()
    list(APPEND done ${module})
    get_property(deps GLOBAL PROPERTY SD_DEPS_${module})
    list(APPEND pending ${deps})
  endwhile()
  target_link_libraries(${target} PRIVATE ${done})
endfunction()

# sd_tests(NAME DIR dir DEPS module...): one GoogleTest program per folder of tests.
function(sd_tests name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/ProcessStateReset.cpp)
  sd_unity_build(${name})
  # The reset between tests touches input, the template cache, the state dump and the clocks.
  sd_link_modules(${name} ${ARG_DEPS} sd_input)
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE SD_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  sd_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
  # Once more as a whole, in a shuffled order fixed by the seed: a test that passes only after (or before)
  # another shows here.
  add_test(NAME ${name}.shuffled COMMAND ${name} --gtest_shuffle --gtest_random_seed=2027)
  set_tests_properties(${name}.shuffled PROPERTIES LABELS unit)
endfunction()

# Shared build settings and the one-line helpers the modules use.

# Every program of the package lands in one folder: programs find each other there.
set(PROGRAM_OUTPUT_DIR ${CMAKE_BINARY_DIR}/bin)

add_library(project_options INTERFACE)
target_compile_options(project_options INTERFACE -Wall -Wextra)
if(FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ (scripts/fuzz does)")
  endif()
  set(SANITIZE ON)
  # Every library gets libFuzzer's coverage counters, so the fuzzer sees the code under test.
  target_compile_options(project_options INTERFACE -fsanitize=fuzzer-no-link)
  target_link_options(project_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
if(SANITIZE)
  set(_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_compile_options(project_options INTERFACE ${_sanitize_flags})
  target_link_options(project_options INTERFACE ${_sanitize_flags})
endif()

# add_project_library(NAME SOURCES ... [LIBS ...]): a module library with its folder as include root.
function(add_project_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC project_options ${ARG_LIBS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# add_project_program(NAME SOURCES ... [LIBS ...]): a deliverable or platform tool, placed in bin/.
function(add_project_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE project_options ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROGRAM_OUTPUT_DIR})
endfunction()

# add_module_tests(NAME SOURCES ... [LIBS ...]): one GoogleTest executable registered with CTest.
# Tests run offscreen and in the C locale unless they set their own.
function(add_module_tests name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE project_options ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output"
    PROGRAM_DIR="${PROGRAM_OUTPUT_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1")
endfunction()

# The fuzz targets of the tree, one a line: NAME, its executable and its seed files or folders, separated
# by tabs. scripts/fuzz reads it.
set(FUZZ_TARGET_LIST ${CMAKE_BINARY_DIR}/fuzz_targets.txt)
file(WRITE ${FUZZ_TARGET_LIST} "")

# add_fuzz_target(NAME SOURCES ... [LIBS ...] [CORPUS dir] [SEEDS files or dirs ...]): a libFuzzer entry
# point (LLVMFuzzerTestOneInput). Built with clang it is a real libFuzzer binary; with any other compiler it
# links a small driver that replays the corpus and deterministic mutations of it, and CTest runs that over
# CORPUS. SEEDS (CORPUS when not given) are the valid files of its format that scripts/fuzz starts from.
function(add_fuzz_target name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS;SEEDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE project_options ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(_runs -runs=20000)
  else()
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/fuzz_driver.cpp)
    set(_runs)
  endif()
  if(ARG_CORPUS)
    add_test(NAME ${name} COMMAND ${name} ${_runs} ${ARG_CORPUS})
  else()
    add_test(NAME ${name} COMMAND ${name} ${_runs})
  endif()
  set(_seeds ${ARG_SEEDS})
  if(NOT _seeds)
    set(_seeds ${ARG_CORPUS})
  endif()
  list(JOIN _seeds "\t" _seed_text)
  file(APPEND ${FUZZ_TARGET_LIST} "${name}\t${CMAKE_CURRENT_BINARY_DIR}/${name}\t${_seed_text}\n")
endfunction()

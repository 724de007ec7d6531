# Precompiled headers. A test file spends most of its compile time parsing
# GoogleTest and the standard library, the same text in every file of every
# test program. One stand-alone program with the test programs' flags and
# definitions precompiles that text once per tree, and every test program
# reuses it: a precompiled header is only valid for the same flags, which
# all test programs share (those on Qt, built position-independent for it,
# keep parsing the text themselves).
set(orv_test_pch_headers <gtest/gtest.h> <algorithm> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <fstream>
  <string> <vector>)

# Test programs whose own code does the work they test under the sanitizers
# (tables of thousands of cases, loops over every byte), where unoptimised
# and instrumented it runs two to three times slower: these keep the level
# there, and parse their headers themselves (a precompiled header only serves
# the flags it was made with).
set(orv_busy_test_programs test_number test_messages)

# orv_test_code_optimised(<target> <var>): whether <target>'s own code keeps
# the tree's optimiser level.
function(orv_test_code_optimised target var)
  set(kept OFF)
  if((ORVANTIS_SANITIZE OR ORVANTIS_FUZZ) AND target IN_LIST orv_busy_test_programs)
    set(kept ON)
  endif()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()

# orv_test_code_options(<target>): how a test program's own files compile.
# Without the optimiser: test code runs little next to the code under test
# (which keeps its level), and a big table of cases costs the optimiser twice
# the time of the rest of its compile; in the sanitized tree, where a test
# program's own files were half of the build, it cuts their compile by
# almost half. Those of orv_busy_test_programs keep the level. In the
# sanitized tree a test program's own code also goes without libFuzzer's
# coverage, which only the harnesses read (a tenth of the compile, and every
# branch taken calls it).
function(orv_test_code_options target)
  orv_test_code_optimised(${target} kept)
  if(NOT kept)
    target_compile_options(${target} PRIVATE -O0)
  endif()
  if(ORVANTIS_LIBFUZZER)
    target_compile_options(${target} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
endfunction()

# orv_test_pch_donor(): the program that precompiles the header; called once
# from tests/ before any test program.
function(orv_test_pch_donor)
  add_executable(orv_test_pch EXCLUDE_FROM_ALL "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
  target_link_libraries(orv_test_pch PRIVATE GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(orv_test_pch PRIVATE "${PROJECT_SOURCE_DIR}")
  target_compile_definitions(orv_test_pch PRIVATE
    ORV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ORV_BINARY_DIR="${PROJECT_BINARY_DIR}")
  orv_test_code_options(orv_test_pch)
  target_precompile_headers(orv_test_pch PRIVATE ${orv_test_pch_headers})
  # Without its time stamp the header's binary is the same each build, so
  # ccache can key the files compiled on it.
  target_compile_options(orv_test_pch PRIVATE $<$<CXX_COMPILER_ID:Clang>:-Xclang -fno-pch-timestamp>)
endfunction()

# orv_test_pch(<target>): <target> compiles with the test programs' shared
# precompiled header.
function(orv_test_pch target)
  target_precompile_headers(${target} REUSE_FROM orv_test_pch)
endfunction()

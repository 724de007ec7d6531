# Precompiled headers. A test file spends most of its compile time parsing
# GoogleTest and the standard library, the same text in every file of every
# test program. One stand-alone program with the test programs' flags and
# definitions precompiles that text once per tree, and every test program
# reuses it: a precompiled header is only valid for the same flags, which
# all test programs share (those on Qt, built position-independent for it,
# keep parsing the text themselves).
set(orv_test_pch_headers <gtest/gtest.h> <algorithm> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <fstream>
  <string> <vector>)

# orv_test_code_options(<target>): how a test program's own files compile.
# In the normal tree without the optimiser: test code runs little next to
# the code under test (which keeps its level), and a big table of cases
# costs the optimiser twice the time of the rest of its compile. The
# sanitized tree keeps its level, where unoptimised code runs much slower;
# there a test program's own code goes without libFuzzer's coverage, which
# only the harnesses read (a tenth of the compile, and every branch taken
# calls it).
function(orv_test_code_options target)
  if(NOT (ORVANTIS_SANITIZE OR ORVANTIS_FUZZ))
    target_compile_options(${target} PRIVATE -O0)
  elseif(ORVANTIS_LIBFUZZER)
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

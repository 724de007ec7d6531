# ORVANTIS_SANITIZE: everything built with AddressSanitizer and
# UndefinedBehaviorSanitizer, any finding fatal. ./test.sh builds a second
# tree (build-asan) this way and runs there the tests of the code that reads
# outside bytes or manages memory by hand (the list in tests/CMakeLists.txt).
# ORVANTIS_FUZZ: the same sanitizers plus libFuzzer's coverage, for the
# harnesses of tests/fuzz (needs clang).
option(ORVANTIS_SANITIZE "Build with ASan and UBSan" OFF)
option(ORVANTIS_FUZZ "Build the tests/fuzz harnesses as libFuzzer programs (clang)" OFF)
if(ORVANTIS_SANITIZE OR ORVANTIS_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ORVANTIS_SANITIZE)
  # Light optimisation and line tables only: the second tree of ./test.sh
  # builds in far less time and its reports still name the lines.
  add_compile_options(-O1 -g1)
endif()
if(ORVANTIS_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ORVANTIS_FUZZ needs clang: CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

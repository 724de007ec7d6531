# ORVANTIS_SANITIZE: everything built with AddressSanitizer and
# UndefinedBehaviorSanitizer, any finding fatal. ./test.sh builds a second
# tree (build-asan) this way and runs there the tests of the code that reads
# outside bytes or manages memory by hand (the list in tests/CMakeLists.txt).
# Built with clang whose libFuzzer runtime is installed, the same tree also
# carries libFuzzer's coverage (fuzzer-no-link), and the harnesses of
# tests/fuzz link as libFuzzer programs there: ./test.sh then runs each for a
# fixed time (tests/fuzz/run_budget.sh) without a third tree.
# ORVANTIS_FUZZ: the same sanitizers and libFuzzer's coverage, for the
# harnesses of tests/fuzz alone (needs clang).
include(CheckCXXSourceCompiles)
option(ORVANTIS_SANITIZE "Build with ASan and UBSan" OFF)
option(ORVANTIS_FUZZ "Build the tests/fuzz harnesses as libFuzzer programs (clang)" OFF)
if(ORVANTIS_SANITIZE OR ORVANTIS_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ORVANTIS_SANITIZE OR ORVANTIS_FUZZ)
  # Light optimisation and line tables only: the sanitized and fuzzing trees
  # of ./test.sh build in far less time and their reports still name the lines.
  add_compile_options(-O1 -g1)
  # Programs not position-independent: a sanitized program with its
  # hundreds of thousands of relocations starts in half the time, and the
  # tool checks start the probe hundreds of times.
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()
if(ORVANTIS_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "ORVANTIS_FUZZ needs clang: CC=clang CXX=clang++")
endif()
# ORVANTIS_LIBFUZZER: the harnesses are libFuzzer programs in this tree.
set(ORVANTIS_LIBFUZZER OFF)
if((ORVANTIS_SANITIZE OR ORVANTIS_FUZZ) AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
  check_cxx_source_compiles(
    "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }"
    ORVANTIS_HAS_LIBFUZZER)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(ORVANTIS_HAS_LIBFUZZER)
    set(ORVANTIS_LIBFUZZER ON)
    add_compile_options(-fsanitize=fuzzer-no-link)
  elseif(ORVANTIS_FUZZ)
    message(FATAL_ERROR "ORVANTIS_FUZZ needs clang's libFuzzer runtime (libclang-rt-dev)")
  endif()
endif()

#!/usr/bin/env bash
# Installs what is missing, builds everything the tests need and runs them;
# then builds the tests of the code that reads outside bytes or manages
# memory by hand once more under ASan and UBSan (build-asan/) and runs them.
# Last, with ORVANTIS_FUZZ_STAGE=ON and where clang and its libFuzzer runtime
# are installed, it builds the fuzz harnesses alone as libFuzzer programs
# (build-fuzz/) and runs each for a fixed time (tests/fuzz/run_budget.sh;
# ORVANTIS_FUZZ_SECONDS, ORVANTIS_FUZZ_JOBS): a crash, leak, hang or runaway
# allocation it finds fails the run. The stage is off by default until its
# time in CI (a whole clang tree) is measured; without it the corpus replay
# of both trees stands for it.
# ORVANTIS_WERROR=ON (set by .ci/run) builds all three trees with -Werror.
set -euo pipefail
cd "$(dirname "$0")"
./.ci/install-deps
werror=OFF
if [ "${ORVANTIS_WERROR:-OFF}" = ON ]; then werror=ON; fi
./cmake/configure.sh -DORVANTIS_WERROR=$werror
cmake --build build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300 --no-tests=error
ORVANTIS_BUILD_DIR="$PWD/build-asan" ./cmake/configure.sh -DORVANTIS_SANITIZE=ON -DORVANTIS_WERROR=$werror
cmake --build build-asan --target sanitized_tests
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" --timeout 600 --no-tests=error
if [ "${ORVANTIS_FUZZ_STAGE:-OFF}" = ON ] && command -v clang++ >/dev/null 2>&1 && command -v clang >/dev/null 2>&1 &&
  echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
  clang++ -fsanitize=fuzzer -x c++ - -o /dev/null >/dev/null 2>&1; then
  ORVANTIS_BUILD_DIR="$PWD/build-fuzz" ./cmake/configure.sh -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DORVANTIS_FUZZ=ON -DORVANTIS_WERROR=$werror
  cmake --build build-fuzz --target fuzz_harnesses
  ./tests/fuzz/run_budget.sh build-fuzz
else
  echo "fuzzing: stage off (ORVANTIS_FUZZ_STAGE=ON) or no clang with libFuzzer; the corpus replay stands for it"
fi

#!/usr/bin/env bash
# Installs what is missing, builds everything the tests need and runs them;
# then builds the tests of the code that reads outside bytes or manages
# memory by hand once more under ASan and UBSan (build-asan/) and runs them;
# then runs every fuzz harness of that tree for a fixed time
# (tests/fuzz/run_budget.sh; ORVANTIS_FUZZ_SECONDS a harness, default 5;
# ORVANTIS_FUZZ_JOBS at once): a crash, leak, hang or runaway allocation it
# finds fails the run. There the harnesses mutate their seeds blindly; with
# ORVANTIS_FUZZ_STAGE=ON and where clang and its libFuzzer runtime are
# installed, the harnesses are also built alone as coverage-guided libFuzzer
# programs (build-fuzz/) and run for the same time.
# ORVANTIS_WERROR=ON (set by .ci/run) builds all trees with -Werror.
set -euo pipefail
cd "$(dirname "$0")"
./.ci/install-deps
werror=OFF
if [ "${ORVANTIS_WERROR:-OFF}" = ON ]; then werror=ON; fi
./cmake/configure.sh -DORVANTIS_WERROR=$werror
cmake --build build
export QT_QPA_PLATFORM=offscreen
# The tests' scratch folders go under the build tree, emptied before each
# run, instead of piling up in the machine's /tmp.
scratch() { rm -rf "$PWD/$1/test-tmp" && mkdir -p "$PWD/$1/test-tmp" && echo "$PWD/$1/test-tmp"; }
TMPDIR="$(scratch build)" ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300 --no-tests=error
ORVANTIS_BUILD_DIR="$PWD/build-asan" ./cmake/configure.sh -DORVANTIS_SANITIZE=ON -DORVANTIS_WERROR=$werror
cmake --build build-asan --target sanitized_tests
TMPDIR="$(scratch build-asan)" ctest --test-dir build-asan --output-on-failure -j"$(nproc)" --timeout 600 --no-tests=error
./tests/fuzz/run_budget.sh build-asan "${ORVANTIS_FUZZ_SECONDS:-5}"
if [ "${ORVANTIS_FUZZ_STAGE:-OFF}" = ON ] && command -v clang++ >/dev/null 2>&1 && command -v clang >/dev/null 2>&1 &&
  echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
  clang++ -fsanitize=fuzzer -x c++ - -o /dev/null >/dev/null 2>&1; then
  ORVANTIS_BUILD_DIR="$PWD/build-fuzz" ./cmake/configure.sh -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DORVANTIS_FUZZ=ON -DORVANTIS_WERROR=$werror
  cmake --build build-fuzz --target fuzz_harnesses
  ./tests/fuzz/run_budget.sh build-fuzz "${ORVANTIS_FUZZ_SECONDS:-5}"
fi

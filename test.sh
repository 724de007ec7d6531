#!/usr/bin/env bash
# Installs what is missing, builds everything the tests need and runs them;
# then builds the tests of the code that reads outside bytes or manages
# memory by hand once more under ASan and UBSan (build-asan/) and runs them.
# With clang and its libFuzzer runtime that tree is built by clang and also
# holds the fuzz harnesses as libFuzzer programs: each then runs for a fixed
# time (tests/fuzz/run_budget.sh; ORVANTIS_FUZZ_SECONDS sets it) and a crash
# it finds fails the run. Without them only the corpus replay runs.
# ORVANTIS_WERROR=ON (set by .ci/run) builds both trees with -Werror.
set -euo pipefail
cd "$(dirname "$0")"
./.ci/install-deps
werror=OFF
if [ "${ORVANTIS_WERROR:-OFF}" = ON ]; then werror=ON; fi
./cmake/configure.sh -DORVANTIS_WERROR=$werror
cmake --build build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300 --no-tests=error
compilers=()
if command -v clang >/dev/null 2>&1 && command -v clang++ >/dev/null 2>&1; then
  compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
fi
ORVANTIS_BUILD_DIR="$PWD/build-asan" ./cmake/configure.sh -DORVANTIS_SANITIZE=ON -DORVANTIS_WERROR=$werror \
  "${compilers[@]}"
cmake --build build-asan --target sanitized_tests
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" --timeout 600 --no-tests=error
if grep -q '^ORVANTIS_HAS_LIBFUZZER:INTERNAL=1' build-asan/CMakeCache.txt; then
  ./tests/fuzz/run_budget.sh build-asan
else
  echo "fuzzing: no clang with its libFuzzer runtime; the corpus replay stands for it"
fi

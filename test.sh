#!/usr/bin/env bash
# Installs what is missing, builds everything the tests need and runs them;
# then builds the tests of the code that reads outside bytes or manages
# memory by hand once more under ASan and UBSan (build-asan/) and runs them;
# then runs every fuzz harness of that tree for a fixed time
# (tests/fuzz/run_budget.sh; ORVANTIS_FUZZ_SECONDS a harness, default 5;
# ORVANTIS_FUZZ_JOBS at once): a crash, leak, hang or runaway allocation it
# finds fails the run. Built with gcc, the harnesses there mutate their seeds
# blindly. With ORVANTIS_FUZZ_STAGE=ON (set by .ci/run; it needs clang and
# its libFuzzer runtime, which .ci/install-deps installs) build-asan/ is
# built with clang instead and its harnesses are coverage-guided libFuzzer
# programs; those of files and items from outside
# (tests/fuzz/outside_bytes.txt) run ORVANTIS_FUZZ_STAGE_SECONDS each
# (default ORVANTIS_FUZZ_SECONDS). One sanitized tree thus serves the
# sanitized tests and the fuzzing: a third tree would cost a whole firmware
# compile more.
# ORVANTIS_WERROR=ON (set by .ci/run) builds all trees with -Werror.
# Both trees compile their sources in groups, one compiler run a group
# (ORVANTIS_UNITY, tests/README.md); ./run.sh builds its programs in the
# tested tree (cmake/configure_tested_tree.sh); trees configured by hand
# compile file by file, so that a change recompiles one file.
# Each stage's start is logged with the seconds since the script began and
# the CPU seconds spent until then.
set -euo pipefail
cd "$(dirname "$0")"
# The CPU seconds of the finished stages tell the time on fewer cores.
stage() { echo "test.sh: $1 at ${SECONDS} s, $(awk -v hz="$(getconf CLK_TCK)" '{printf "%d", ($16 + $17) / hz}' /proc/$$/stat) CPU s"; }
./.ci/install-deps
werror=OFF
if [ "${ORVANTIS_WERROR:-OFF}" = ON ]; then werror=ON; fi
stage "build"
# The tests the sanitized tree runs as well run there alone (tests/README.md).
# The tested tree's code is optimised one level lower than a tree configured
# by hand: a fifth less compile time for a few seconds more of tests. Its
# debugging data is line tables only (as the sanitized tree's), enough for a
# report to name its lines, and another sixteenth of the compile less.
./cmake/configure_tested_tree.sh
cmake --build build
stage "compile alone"
# The tested trees compile their files in groups, where a file may lean on
# an include of its neighbours and still build; a tree configured by hand
# then stops at it. Each file changed since the commit in
# .ci/compile-alone.base (where every file compiled alone), and each file
# that includes a header which lost an include since, is compiled by itself
# with its group's flags (syntax only), once: a file the build already
# compiled alone (first in its group) is not compiled again, and a second
# build of the whole tree would cost as much as the first.
# `compile_alone.py build --all` checks every file.
python3 tools/unity-groups/compile_alone.py build --since-file .ci/compile-alone.base
stage "tests"
export QT_QPA_PLATFORM=offscreen
# Each program also runs whole, shuffled (tests/README.md): one fresh seed a
# run for both trees, so that a sanitized program's shards share one order.
# GTEST_RANDOM_SEED=N ./test.sh repeats a run's orders.
export GTEST_RANDOM_SEED="${GTEST_RANDOM_SEED:-$((RANDOM % 99999 + 1))}"
echo "test.sh: shuffled runs with seed $GTEST_RANDOM_SEED"
# The tests' scratch folders go under the build tree, emptied before each
# run, instead of piling up in the machine's /tmp.
scratch() { rm -rf "$PWD/$1/test-tmp" && mkdir -p "$PWD/$1/test-tmp" && echo "$PWD/$1/test-tmp"; }
# A test spends part of its time waiting (a program starting, a lock, the
# window system): one more at once than there are cores keeps them busy.
tests_at_once=$(($(nproc) + 1))
TMPDIR="$(scratch build)" ctest --test-dir build --output-on-failure -j"$tests_at_once" --timeout 300 --no-tests=error
sanitizer_compiler=()
if [ "${ORVANTIS_FUZZ_STAGE:-OFF}" = ON ]; then
  if ! command -v clang >/dev/null 2>&1 || ! command -v clang++ >/dev/null 2>&1 ||
    ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    clang++ -fsanitize=fuzzer -x c++ - -o /dev/null >/dev/null 2>&1; then
    echo "fuzzing: ORVANTIS_FUZZ_STAGE=ON needs clang and its libFuzzer runtime (.ci/packages.txt)" >&2
    exit 1
  fi
  sanitizer_compiler=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
fi
stage "sanitized build"
ORVANTIS_BUILD_DIR="$PWD/build-asan" ./cmake/configure.sh "${sanitizer_compiler[@]}" -DORVANTIS_SANITIZE=ON \
  -DORVANTIS_WERROR=$werror -DORVANTIS_UNITY=ON
cmake --build build-asan --target sanitized_tests
stage "compile alone, sanitized tree"
# The tests only the sanitized tree builds get the same guard there.
python3 tools/unity-groups/compile_alone.py build-asan --left-by build --since-file .ci/compile-alone.base
stage "sanitized tests"
TMPDIR="$(scratch build-asan)" ctest --test-dir build-asan --output-on-failure -j"$tests_at_once" --timeout 600 --no-tests=error
if [ "${ORVANTIS_FUZZ_STAGE:-OFF}" = ON ]; then
  # The harnesses of outside bytes get the stage's time; the others the
  # usual time.
  mapfile -t outside < <(grep -E '^[a-z0-9]+$' tests/fuzz/outside_bytes.txt)
  others=()
  for corpus in tests/fuzz/corpus/*/; do
    name=$(basename "$corpus")
    if [ -x "build-asan/tests/fuzz/fuzz_$name" ] && [[ " ${outside[*]} " != *" $name "* ]]; then others+=("$name"); fi
  done
  stage "coverage-guided fuzzing of outside bytes"
  ./tests/fuzz/run_budget.sh build-asan "${ORVANTIS_FUZZ_STAGE_SECONDS:-${ORVANTIS_FUZZ_SECONDS:-5}}" "${outside[@]}"
  stage "coverage-guided fuzzing of the other harnesses"
  ./tests/fuzz/run_budget.sh build-asan "${ORVANTIS_FUZZ_SECONDS:-5}" "${others[@]}"
else
  stage "blind fuzzing"
  ./tests/fuzz/run_budget.sh build-asan "${ORVANTIS_FUZZ_SECONDS:-5}"
fi
stage "done"

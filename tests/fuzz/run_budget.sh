#!/usr/bin/env bash
# Runs every harness of a tree for a fixed time each, as many at once as
# there are cores, and fails when one finds a crash, a leak, a hang or a
# runaway allocation. In a libFuzzer tree (clang) each is a libFuzzer
# program; elsewhere (the gcc sanitized tree) the harness's own driver
# mutates its seeds blindly (tests/fuzz/replay_main.cpp) and takes the same
# options. Each harness starts from its seed
# corpus (tests/fuzz/corpus/<name>/) and the inputs it found in earlier runs
# of the same tree (BUILD/fuzz-budget/<name>/corpus/); a finding is kept as
# BUILD/fuzz-budget/<name>/crash-* with the harness's output beside it.
#
#   tests/fuzz/run_budget.sh BUILD [SECONDS [NAME...]]
#
# SECONDS (default $ORVANTIS_FUZZ_SECONDS, else 10) is each harness's time;
# NAMEs run only those harnesses (each must be built); ORVANTIS_FUZZ_JOBS
# (default the number of cores) how many run at once. A finding's input is
# also printed in base64, so that a CI log alone brings it into the corpus.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run_budget.sh BUILD [SECONDS [NAME...]]}" && pwd)
seconds=${2:-${ORVANTIS_FUZZ_SECONDS:-10}}
shift $(($# < 2 ? $# : 2))
jobs=${ORVANTIS_FUZZ_JOBS:-$(nproc)}
out=$build/fuzz-budget
mkdir -p "$out"

harnesses=()
if [ $# -gt 0 ]; then
  for name in "$@"; do
    if [ ! -x "$build/tests/fuzz/fuzz_$name" ] || [ ! -d "$here/corpus/$name" ]; then
      echo "run_budget: no harness fuzz_$name with a corpus in $build" >&2
      exit 2
    fi
    harnesses+=("$name")
  done
else
  for corpus in "$here"/corpus/*/; do
    name=$(basename "$corpus")
    if [ -x "$build/tests/fuzz/fuzz_$name" ]; then harnesses+=("$name"); fi
  done
fi
if [ ${#harnesses[@]} -eq 0 ]; then
  echo "run_budget: no harness built in $build/tests/fuzz" >&2
  exit 2
fi
echo "fuzzing ${#harnesses[@]} harnesses for ${seconds} s each, $jobs at a time"

# One harness: its own folder, its output in log.txt, one summary line.
run_one() {
  local name=$1 dir=$out/$1
  mkdir -p "$dir/corpus"
  rm -f "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-* "$dir/log.txt"
  local status=0
  # -timeout: an input slower than a ctest may be is a hang; -rss_limit_mb
  # and -malloc_limit_mb: one input may not cost more than 2 GB.
  (cd "$dir" && "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
    -malloc_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$dir/" corpus "$here/corpus/$name" \
    >log.txt 2>&1) || status=$?
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log.txt" | tail -1)
  if [ "$status" -eq 0 ]; then
    printf 'fuzz_%s: %s s, %s runs, clean\n' "$name" "$seconds" "${runs:-?}"
  else
    printf 'fuzz_%s: %s s, FAILED (exit %d): %s\n' "$name" "$seconds" "$status" \
      "$(ls "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-* 2>/dev/null | tr '\n' ' ')"
    # The report and the frames of our own code.
    grep -E 'ERROR|SUMMARY|#[0-9]+ 0x' "$dir/log.txt" | grep -v -E 'fuzzer::|__sanitizer|libc\.so|/nptl/|/stdlib/|/csu/' |
      head -12 | sed 's/^/    /' || true
    echo "    log: $dir/log.txt"
    local finding
    for finding in "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-*; do
      [ -f "$finding" ] || continue
      if [ "$(stat -c %s "$finding")" -le 65536 ]; then
        printf '    %s for tests/fuzz/corpus/%s/ (base64): %s\n' "$(basename "$finding")" "$name" "$(base64 -w0 "$finding")"
      fi
    done
    return 1
  fi
}
# One allocation over 2 GB is a finding in either kind of tree.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}max_allocation_size_mb=2048"
export -f run_one
export build here out seconds

if printf '%s\n' "${harnesses[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {}; then
  echo "fuzzing: ${#harnesses[@]} harnesses clean"
else
  echo "fuzzing: a harness found a fault (reproduce: $build/tests/fuzz/fuzz_NAME FILE)" >&2
  exit 1
fi

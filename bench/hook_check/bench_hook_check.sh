#!/usr/bin/env bash
# CPU seconds of tests/layers/check_hooks.py and check_hooks_copies.py on
# the built libraries: the median of RUNS runs each alone, then of RUNS runs
# of the two started together (CI runs them side by side on two cores).
#
# usage: bench_hook_check.sh SOURCE_DIR fw_<module>=LIB.a ... host=LIB.a ...
# (RUNS from the environment, 3 if unset)
set -u
src=$1
shift
runs=${RUNS:-3}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The user and system seconds of one run, its tools included.
cpu() {
  /usr/bin/time -f "%U %S" -o "$1" python3 "$src/tests/layers/$2" "$src" "${@:3}" > /dev/null
  awk '{ printf "%.2f\n", $1 + $2 }' "$1"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for check in check_hooks.py check_hooks_copies.py; do
  for _ in $(seq "$runs"); do cpu "$tmp/t" "$check" "$@"; done | median > "$tmp/$check.alone"
done
for _ in $(seq "$runs"); do
  cpu "$tmp/a" check_hooks.py "$@" >> "$tmp/check_hooks.py.side" &
  cpu "$tmp/b" check_hooks_copies.py "$@" >> "$tmp/check_hooks_copies.py.side"
  wait
done
for check in check_hooks.py check_hooks_copies.py; do
  printf '%-24s alone %6s s   side by side %6s s\n' "$check" "$(cat "$tmp/$check.alone")" \
    "$(median < "$tmp/$check.side")"
done

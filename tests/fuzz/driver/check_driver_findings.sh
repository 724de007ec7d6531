#!/usr/bin/env bash
# The budget driver keeps what it finds: a hang ends the run with the
# hanging input written out; in a sanitized tree, a blind budget run from a
# harmless seed reaches the planted overflow and writes the input holding it.
#   check_driver_findings.sh SELFTEST WORKDIR SANITIZED(ON|OFF)
set -euo pipefail
selftest=$1 work=$2 sanitized=$3
rm -rf "$work" && mkdir -p "$work/seeds" "$work/hang"
printf 'hello' >"$work/seeds/plain"
printf 'hang now' >"$work/hang/input"

status=0
"$selftest" -timeout=1 -artifact_prefix="$work/" "$work/hang" >"$work/hang.log" 2>&1 || status=$?
[ "$status" -eq 70 ] || { echo "hang: exit $status, wanted 70"; cat "$work/hang.log"; exit 1; }
cmp -s "$work/timeout-input" "$work/hang/input" || { echo "hang: input not kept"; exit 1; }
echo "hang found and kept"

if [ "$sanitized" = ON ]; then
  status=0
  "$selftest" -max_total_time=20 -seed=7 -artifact_prefix="$work/" "$work/seeds" >"$work/crash.log" 2>&1 || status=$?
  [ "$status" -ne 0 ] || { echo "crash: the budget run ended clean"; cat "$work/crash.log"; exit 1; }
  grep -q 'heap-buffer-overflow' "$work/crash.log" || { echo "crash: no sanitizer report"; cat "$work/crash.log"; exit 1; }
  od -An -tx1 "$work/crash-input" | grep -q a5 || { echo "crash: input not kept"; exit 1; }
  echo "planted overflow found and kept"
fi

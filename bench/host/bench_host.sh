#!/usr/bin/env bash
# The host's start-up and idle figures, as a user's machine sees them.
#
# usage: bench_host.sh ORVANTIS-HEADLESS ORVANTIS [RUNS] [IDLE_SECONDS]
# Boot: the median wall time of RUNS whole orvantis-headless processes that
# run to the first key wait (`--clock virtual --keys ""`), the median of as
# many refused starts (a bad option: the process start alone), and their
# difference, the boot's own work.
# Idle: the window on Xvfb, idle for IDLE_SECONDS at the main menu and then
# in the Python shell; wake-ups per second are the voluntary context switches
# of all its threads over that time (a thread that sleeps and is woken), with
# the involuntary ones (a running thread preempted: the machine's load, not
# the window's) printed beside them. Skipped without Xvfb and xdotool.
# Window timing (window_timing.cpp beside this script, built here; skipped
# without a compiler or the X11, Xext and Xtst headers): the median of RUNS
# starts from the process start to the first painted frame, and the median
# and 90th percentile of 60 keys at the main menu from the XTest key to the
# first changed pixel of the calculator screen.
set -u
headless=$1
window=$2
runs=${3:-10}
idle=${4:-30}
tmp=$(mktemp -d)
. "$(dirname "$0")/../../tests/support/x_session.sh"
win_pid=
trap x_session_end EXIT

now_us() { date +%s%6N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One run first, so that the page cache holds the program and its libraries.
"$headless" --documents "$tmp/docs" --clock virtual --keys "" >/dev/null 2>&1
for _ in $(seq "$runs"); do
  t0=$(now_us)
  "$headless" --documents "$tmp/docs" --clock virtual --keys "" >/dev/null 2>&1
  echo $(( $(now_us) - t0 )) >>"$tmp/boot"
  t0=$(now_us)
  "$headless" --refused-start >/dev/null 2>&1
  echo $(( $(now_us) - t0 )) >>"$tmp/refused"
done
boot=$(median <"$tmp/boot")
refused=$(median <"$tmp/refused")
awk -v b="$boot" -v r="$refused" -v n="$runs" 'BEGIN {
  printf "headless boot to the first key wait: %.1f ms (median of %d)\n", b / 1000, n
  printf "refused start (process start alone): %.1f ms\n", r / 1000
  printf "boot own work: %.1f ms\n", (b - r) / 1000 }'

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "window idle: skipped ($tool is missing)"; exit 0; }
done
x_session_start 1280x1200
timing=$tmp/window_timing
c++ -std=c++20 -O2 -o "$timing" "$(dirname "$0")/window_timing.cpp" -lX11 -lXext -lXtst 2>"$tmp/cc.log" ||
  { timing=; echo "window timing: skipped (window_timing.cpp does not build: $(head -1 "$tmp/cc.log"))"; }
[ -z "$timing" ] || "$timing" start "$runs" "$window"
"$window" >/dev/null 2>&1 &
win_pid=$!
wid=$(x_window_id)
[ -n "$wid" ] || { echo "window idle: the window did not appear"; exit 1; }

switches() {  # voluntary and involuntary context switches of the window's threads so far
  cat /proc/"$win_pid"/task/*/status 2>/dev/null |
    awk '/^voluntary_ctxt_switches/ { v += $2 } /^nonvoluntary_ctxt_switches/ { n += $2 } END { print v + 0, n + 0 }'
}
idle_rate() {  # idle_rate WHERE
  sleep 1
  local a b
  a=$(switches); sleep "$idle"; b=$(switches)
  awk -v a="$a" -v b="$b" -v s="$idle" -v w="$1" 'BEGIN {
    split(a, x, " "); split(b, y, " ")
    printf "window wake-ups at %s: %.1f/s (preempted %.1f/s)\n", w, (y[1] - x[1]) / s, (y[2] - x[2]) / s }'
}
sleep 1
xdotool key --window "$wid" Next 2>/dev/null  # MENU closes the cold-start notice
idle_rate "the main menu"
eval "$(xdotool getwindowgeometry --shell "$wid")"
# The screen sits at (57, 130) of the case, below the menu bar.
[ -z "$timing" ] || "$timing" keys "$wid" 57 $((HEIGHT - 1023 + 130)) 384 216 60
# FD (clicked on the case below the menu bar: no PC key has it) starts
# Python, F4 opens the shell.
xdotool mousemove --window "$wid" 152 672 click 1 2>/dev/null
sleep 0.5
xdotool key --window "$wid" F4 2>/dev/null
idle_rate "the shell"

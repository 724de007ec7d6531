#!/usr/bin/env bash
# The window on a real X server (Xvfb, 24 bits, no window manager): its size
# and title, keys from the PC keyboard and the mouse compared pixel for pixel
# with orvantis-headless, Tile Display, a second start, Exit and the profile.
#
# usage: window_x11_check.sh ORVANTIS ORVANTIS-HEADLESS
# Exit status: 0 all checks hold, 1 a check failed, 77 Xvfb, xdotool or
# ImageMagick is missing (skipped).
set -u
win_bin=$1
headless_bin=$2
for tool in Xvfb xdotool import compare convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is missing"; exit 77; }
done

tmp=$(mktemp -d)
. "$(dirname "$0")/../support/x_session.sh"
win_pid=
trap x_session_end EXIT
x_session_start 1280x1200

failures=0
check() {  # check NAME CONDITION-RESULT DETAIL
  if [ "$2" = 0 ]; then echo "ok   $1 $3"; else echo "FAIL $1 $3"; failures=$((failures + 1)); fi
}

"$win_bin" >"$tmp/first.log" 2>&1 &
win_pid=$!
wid=$(x_window_id)
[ -n "$wid" ]; check "window titled Orvantis" $? "(id ${wid:-none})"
[ -n "$wid" ] || exit 1
sleep 1

geometry() { eval "$(xdotool getwindowgeometry --shell "$wid")"; }
grab() {  # grab X Y FILE: the 384 x 216 screen at (X, Y) of the window
  import -window root "$tmp/root.png" 2>/dev/null
  convert "$tmp/root.png" -crop "384x216+$((X + $1))+$((Y + $2))" +repage "$3"
}
differing() { compare -metric AE "$1" "$2" null: 2>&1; }
# Waits up to 20 s for the window's screen at (X, Y) to equal FILE.
wait_equal() {  # wait_equal X Y FILE
  local d
  for _ in $(seq 40); do
    grab "$1" "$2" "$tmp/lcd.png"
    d=$(differing "$tmp/lcd.png" "$3")
    [ "$d" = 0 ] && { echo 0; return; }
    sleep 0.5
  done
  echo "$d"
}

geometry
menu=$((HEIGHT - 1023))
[ "$WIDTH" = 498 ] && [ "$menu" -gt 0 ]; check "full case size" $? "${WIDTH}x${HEIGHT} (menu bar $menu)"
import -window root "$tmp/root.png" 2>/dev/null
colours=$(convert "$tmp/root.png" -crop "498x900+$X+$((Y + menu + 360))" +repage -format %k info:)
[ "$colours" -gt 1 ]; check "case is not one colour" $? "($colours colours)"

# Its own Documents folder: the window holds the lock of $ORVANTIS_DOCUMENTS.
"$headless_bin" --documents "$tmp/hdocs" --clock virtual --keys MENU --shot "$tmp/menu.png" >/dev/null 2>&1
"$headless_bin" --documents "$tmp/hdocs" --clock virtual --keys "MENU RIGHT" --shot "$tmp/right.png" >/dev/null 2>&1

xdotool mousemove --window "$wid" 250 400
xdotool key --window "$wid" Next
d=$(wait_equal 57 $((menu + 130)) "$tmp/menu.png"); [ "$d" = 0 ]; check "Page Down = MENU" $? "($d pixels differ)"
xdotool mousemove --window "$wid" 424 $((505 + menu)) click 1
d=$(wait_equal 57 $((menu + 130)) "$tmp/right.png"); [ "$d" = 0 ]; check "click on RIGHT" $? "($d pixels differ)"

xdotool key --window "$wid" alt+e; sleep 0.5; xdotool key t; sleep 1
geometry
[ "$WIDTH" = 820 ]; check "Tile Display: compact case" $? "(${WIDTH}x${HEIGHT})"
d=$(wait_equal 15 $((HEIGHT - 463 + 38)) "$tmp/right.png"); [ "$d" = 0 ]; check "screen at (15,38)" $? "($d pixels differ)"
xdotool key --window "$wid" alt+e; sleep 0.5; xdotool key t; sleep 1
geometry
[ "$WIDTH" = 498 ]; check "Tile Display again: full case" $? "(${WIDTH}x${HEIGHT})"
d=$(wait_equal 57 $((HEIGHT - 1023 + 130)) "$tmp/right.png"); [ "$d" = 0 ]; check "screen at (57,130)" $? "($d pixels differ)"

start=$(date +%s%N)
timeout 10 "$win_bin" >"$tmp/second.log" 2>&1
ms=$(( ($(date +%s%N) - start) / 1000000 ))
windows=$(xdotool search --onlyvisible --name '^Orvantis$' | wc -l)
[ "$ms" -lt 5000 ] && [ "$windows" = 1 ]; check "second start ends without a window" $? "(${ms} ms, $windows window)"
kill -0 "$win_pid" 2>/dev/null; check "first instance still runs" $? ""

xdotool key --window "$wid" alt+e; sleep 0.5; xdotool key x
ended=1
for _ in $(seq 50); do kill -0 "$win_pid" 2>/dev/null || { ended=0; break; }; sleep 0.1; done
check "Exit ends the window within 5 s" $ended ""
if [ $ended = 0 ]; then
  wait "$win_pid"; status=$?
  win_pid=
  [ $status = 0 ]; check "a normal quit exits with status 0" $? "(status $status)"
fi
conf=$XDG_CONFIG_HOME/Brenu/qel.conf
grep -q '^\[KV318\]' "$conf" 2>/dev/null && grep -q '^SQUEEZE=' "$conf" && grep -q '^CAPSLOCK=' "$conf" &&
  grep -q '^KEYBOARD=' "$conf"
check "profile written" $? "($conf)"

echo "$failures failed"
[ "$failures" = 0 ]

# Sourced by the scripts that run the window on an X server (Xvfb): a
# private home, profile, runtime and Documents folder under $tmp, the server
# on a display it picks itself, and the window's id once it shows.
#
# x_session_start SCREEN (e.g. 1280x1200): needs $tmp; exports DISPLAY and
#   the folders, sets xvfb_pid. x_session_end: ends $win_pid and the
#   server and removes $tmp (a trap on EXIT).
# x_window_id: the id of the visible window titled Orvantis (waits up to
#   10 s; empty when none shows).
x_session_start() {
  export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/config XDG_RUNTIME_DIR=$tmp/run ORVANTIS_DOCUMENTS=$tmp/docs
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$ORVANTIS_DOCUMENTS"
  chmod 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM
  # -displayfd: the server takes a free display and writes its number, so
  # that runs side by side never share one.
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  local n=
  for _ in $(seq 100); do
    n=$(head -1 "$tmp/display" 2>/dev/null)
    [ -n "$n" ] && break
    sleep 0.05
  done
  export DISPLAY=":$n"
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
}

x_session_end() {
  [ -n "${win_pid:-}" ] && kill "$win_pid" 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}

x_window_id() {
  local wid=
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name '^Orvantis$' 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  echo "$wid"
}

#!/bin/sh
# usage: check_host_entry_points.sh SOURCE_DIR
# Fails when the window (host/qt) or the headless host (host/headless)
# includes a firmware header that host/core/firmware_entry_points.txt does
# not name: the host reaches the firmware only through its entry points and
# the host services.
set -e
src=$1
list=$(grep -v '^#' "$src/host/core/firmware_entry_points.txt" | awk 'NF {print $1}')
# One awk pass over every hit (a process per hit is slow on a loaded machine).
bad=$(cd "$src" && grep -rnoE '#[[:space:]]*include[[:space:]]*"firmware/[^"]+"' host/qt host/headless \
        --include='*.cpp' --include='*.h' --include='*.c' |
      list="$list" awk 'BEGIN { n = split(ENVIRON["list"], l, "\n"); for (i = 1; i <= n; ++i) ok[l[i]] = 1 }
           { h = $0; sub(/^[^"]*"/, "", h); sub(/"$/, "", h); if (!(h in ok)) print }' || true)
if [ -n "$bad" ]; then
  echo "host/qt and host/headless include firmware headers outside host/core/firmware_entry_points.txt:"
  echo "$bad"
  exit 1
fi
echo "host -> firmware: only the $(printf '%s\n' "$list" | wc -l) entry point headers"

#!/bin/sh
# usage: check_host_entry_points.sh SOURCE_DIR
# Fails when the window (host/qt) or the headless host (host/headless)
# includes a firmware header that host/core/firmware_entry_points.txt does
# not name: the host reaches the firmware only through its entry points and
# the host services.
set -e
src=$1
list=$(grep -v '^#' "$src/host/core/firmware_entry_points.txt" | awk 'NF {print $1}')
bad=$(cd "$src" && grep -rnoE '#[[:space:]]*include[[:space:]]*"firmware/[^"]+"' host/qt host/headless \
        --include='*.cpp' --include='*.h' --include='*.c' |
      while IFS= read -r hit; do
        header=${hit#*\"}
        header=${header%\"}
        printf '%s\n' "$list" | grep -qxF "$header" || echo "$hit"
      done)
if [ -n "$bad" ]; then
  echo "host/qt and host/headless include firmware headers outside host/core/firmware_entry_points.txt:"
  echo "$bad"
  exit 1
fi
echo "host -> firmware: only the $(printf '%s\n' "$list" | wc -l) entry point headers"

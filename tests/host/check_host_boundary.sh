#!/bin/sh
# usage: check_host_boundary.sh SOURCE_DIR LIBHOSTCORE.a HOST_LIBS... -- FIRMWARE_LIBS...
# Fails when a firmware source includes a host header that the service list
# (host/core/firmware_services.txt) does not name, or when a firmware library
# needs a symbol that the host defines outside those services: a hostcore
# object X.cpp.o belongs to the service host/core/X.h; every other host
# library is the host's own.
set -e
src=$1
hostcore=$2
shift 2
host_libs=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do host_libs="$host_libs $1"; shift; done
[ "$1" = "--" ] && shift
list=$(grep -v '^#' "$src/host/core/firmware_services.txt" | awk 'NF {print $1}')
in_list() { printf '%s\n' "$list" | grep -qxF "$1"; }
status=0

bad=$(cd "$src" && grep -rnoE '#include "host/[^"]+"' firmware --include='*.cpp' --include='*.h' --include='*.c' |
      while IFS= read -r hit; do
        header=${hit#*\#include \"}
        header=${header%\"}
        in_list "$header" || echo "$hit"
      done)
if [ -n "$bad" ]; then
  echo "firmware sources include host headers outside the service list:"
  echo "$bad"
  status=1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# symbol -> owner: "host/core/X.h" for hostcore objects, "host:<lib>" for the rest;
# only strong definitions count (inline and template copies sit everywhere)
nm -A --defined-only "$hostcore" 2>/dev/null |
  awk 'NF >= 3 && $(NF-1) ~ /^[TDBR]$/ { n = split($1, p, ":"); o = p[n-1]; sub(/\.cpp\.o$|\.c\.o$/, "", o); print $NF, "host/core/" o ".h" }' \
  > "$tmp/owners"
for lib in $host_libs; do
  nm --defined-only "$lib" 2>/dev/null | awk -v l="$(basename "$lib")" 'NF >= 3 && $(NF-1) ~ /^[TDBR]$/ {print $NF, "host:" l}' >> "$tmp/owners"
done
sort -u -k1,1 "$tmp/owners" > "$tmp/owners.sorted"
for lib in "$@"; do
  nm --undefined-only "$lib" 2>/dev/null | awk '{print $NF}' | sort -u > "$tmp/needed"
  join "$tmp/needed" "$tmp/owners.sorted" | while read -r sym owner; do
    case "$owner" in
      host/core/*) in_list "$owner" || echo "$(basename "$lib"): $(echo "$sym" | c++filt) from $owner" ;;
      *) echo "$(basename "$lib"): $(echo "$sym" | c++filt) from ${owner#host:}" ;;
    esac
  done >> "$tmp/leaks"
done
if [ -s "$tmp/leaks" ]; then
  echo "firmware libraries need host symbols outside the service list:"
  cat "$tmp/leaks"
  status=1
fi
[ $status -eq 0 ] && echo "firmware -> host: only the $(printf '%s\n' "$list" | wc -l) service headers"
exit $status

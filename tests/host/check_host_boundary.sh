#!/bin/sh
# usage: check_host_boundary.sh SOURCE_DIR LIBHOSTCORE.a HOST_LIBS... -- FIRMWARE_LIBS...
# Fails when a firmware source includes a host header that the service list
# (host/core/firmware_services.txt) does not name, or when a firmware library
# needs a symbol that the host defines outside those services: a hostcore
# object X.cpp.o belongs to the service host/core/X.h; every other host
# library is the host's own.
set -e
. "$(dirname "$0")/../support/elf_symbols.sh"
src=$1
hostcore=$2
shift 2
host_libs=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do host_libs="$host_libs $1"; shift; done
[ "$1" = "--" ] && shift
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
grep -v '^#' "$src/host/core/firmware_services.txt" | awk 'NF {print $1}' > "$tmp/list"
status=0

# One awk pass over every hit (a process per hit is slow on a loaded machine).
bad=$(cd "$src" && grep -rnoE '#include "host/[^"]+"' firmware --include='*.cpp' --include='*.h' --include='*.c' |
      awk -v list="$tmp/list" 'BEGIN { while ((getline l < list) > 0) ok[l] = 1 }
           { h = $0; sub(/^.*#include "/, "", h); sub(/"$/, "", h); if (!(h in ok)) print }' || true)
if [ -n "$bad" ]; then
  echo "firmware sources include host headers outside the service list:"
  echo "$bad"
  status=1
fi

# symbol -> owner: "host/core/X.h" for hostcore objects, "host:<lib>" for the rest;
# only strong definitions count (inline and template copies sit everywhere)
elf_defined "$hostcore" |
  awk '{ o = $2; sub(/\.cpp\.o$|\.c\.o$/, "", o); print $1, "host/core/" o ".h" }' > "$tmp/owners"
for lib in $host_libs; do
  elf_defined "$lib" | awk -v l="$(basename "$lib")" '{print $1, "host:" l}' >> "$tmp/owners"
done
sort -u -k1,1 "$tmp/owners" > "$tmp/owners.sorted"
for lib in "$@"; do
  elf_undefined "$lib" > "$tmp/needed"
  join "$tmp/needed" "$tmp/owners.sorted" |
    awk -v list="$tmp/list" -v lib="$(basename "$lib")" 'BEGIN { while ((getline l < list) > 0) ok[l] = 1 }
         $2 ~ /^host\/core\// { if (!($2 in ok)) print lib ": " $1 " from " $2; next }
         { o = $2; sub(/^host:/, "", o); print lib ": " $1 " from " o }'
done | c++filt > "$tmp/leaks"
if [ -s "$tmp/leaks" ]; then
  echo "firmware libraries need host symbols outside the service list:"
  cat "$tmp/leaks"
  status=1
fi
[ $status -eq 0 ] && echo "firmware -> host: only the $(wc -l < "$tmp/list") service headers"
exit $status

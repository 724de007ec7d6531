#!/bin/sh
# usage: check_drawing_layer.sh SOURCE_DIR LIBFW_SCREEN.a [LIBFW_OTHER.a ...]
# The drawing module (firmware/screen) sits below every other firmware module:
# fails when one of its sources includes a firmware header from outside it
# (the kernel's above all), when its CMake DEPS name a firmware module, or
# when the library needs a symbol that another firmware library defines.
set -e
. "$(dirname "$0")/../support/elf_symbols.sh"
src=$1
lib=$2
shift 2
bad=$(grep -rnE '#include "firmware/' "$src/firmware/screen" --include='*.cpp' --include='*.h' |
      grep -v '#include "firmware/screen/' || true)
if [ -n "$bad" ]; then
  echo "the drawing module includes firmware headers from outside it:"
  echo "$bad"
  exit 1
fi
deps=$(grep -nE 'orv_firmware_module\(screen .*fw_' "$src/firmware/screen/CMakeLists.txt" || true)
if [ -n "$deps" ]; then
  echo "the drawing module's DEPS name a firmware module:"
  echo "$deps"
  exit 1
fi
defs=$(mktemp)
trap 'rm -f "$defs"' EXIT
for other in "$@"; do elf_defined "$other" | awk '{print $1}'; done | sort -u > "$defs"
up=$(elf_undefined "$lib" | comm -12 - "$defs" | c++filt)
if [ -n "$up" ]; then
  echo "the drawing module needs symbols of the modules above it:"
  echo "$up"
  exit 1
fi
echo "drawing module: no firmware include from outside, no module above it at link time"

#!/usr/bin/env bash
# Configures build/ with Ninja and ccache (shared by run.sh and test.sh).
# A build folder that is already configured with the same arguments (and
# the same compiler launcher) is left alone: its build.ninja re-runs cmake by
# itself when a CMakeLists changes.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVANTIS_BUILD_DIR:-$top/build}
stamp=$build/.configure-args
launcher=()
if command -v ccache >/dev/null 2>&1; then
  # The sloppiness lets ccache keep what compiles with a precompiled header
  # (cmake/precompiled.cmake) instead of compiling it every time. The depend
  # mode keys a file by the headers the compiler itself lists (Ninja asks
  # for that list anyway) instead of preprocessing every file a second
  # time: a file not in the cache costs no more than without ccache, where
  # the preprocessor run added about a fifth.
  # The settings go in through env(1): `cmake -E env` would start a whole
  # cmake, about a tenth of a second of every file's compile.
  env="$(command -v env);CCACHE_BASEDIR=$top;CCACHE_NOHASHDIR=true;CCACHE_SLOPPINESS=pch_defines,time_macros"
  env="$env;CCACHE_DEPEND=true;ccache"
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER="$env" -DCMAKE_CXX_COMPILER_LAUNCHER="$env")
fi
args=$(printf '%s\n' "$@" "${launcher[@]}")
if [ -f "$build/CMakeCache.txt" ] && [ -f "$build/build.ninja" ] && [ -f "$stamp" ] \
   && [ "$(cat "$stamp")" = "$args" ]; then
  exit 0
fi
# Other arguments start from an empty cache: CMake would keep the values
# the new arguments leave out, and a change of compiler would drop the rest.
if [ -f "$stamp" ]; then rm -f "$build/CMakeCache.txt"; fi
rm -f "$stamp"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
printf '%s' "$args" > "$stamp"

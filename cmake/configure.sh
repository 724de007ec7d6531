#!/usr/bin/env bash
# Configures build/ with Ninja and ccache (shared by run.sh and test.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVANTIS_BUILD_DIR:-$top/build}
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER="cmake;-E;env;CCACHE_BASEDIR=$top;CCACHE_NOHASHDIR=true;ccache"
            -DCMAKE_CXX_COMPILER_LAUNCHER="cmake;-E;env;CCACHE_BASEDIR=$top;CCACHE_NOHASHDIR=true;ccache")
fi
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null

#!/usr/bin/env bash
# Installs what is missing, builds everything the tests need and runs them.
set -euo pipefail
cd "$(dirname "$0")"
./.ci/install-deps
./cmake/configure.sh
cmake --build build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300 --no-tests=error

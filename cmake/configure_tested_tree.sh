#!/usr/bin/env bash
# Configures build/ as ./test.sh tests it, and as ./run.sh builds a new tree,
# so that neither compiles the other's objects again: files compiled in
# groups (ORVANTIS_UNITY), -O1 with line tables only, the tests that the
# sanitized tree runs left to that tree, the benchmarks configured but not
# built (the guard compiles their files alone). ORVANTIS_WERROR=ON adds
# -Werror.
set -euo pipefail
cd "$(dirname "$0")/.."
werror=OFF
if [ "${ORVANTIS_WERROR:-OFF}" = ON ]; then werror=ON; fi
exec ./cmake/configure.sh -DORVANTIS_WERROR=$werror -DORVANTIS_LEAVE_SANITIZED_TESTS=ON -DORVANTIS_BENCH_COMMANDS=ON -DORVANTIS_UNITY=ON \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"

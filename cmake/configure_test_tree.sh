#!/usr/bin/env bash
# Configures build/ as ./test.sh builds it; ./run.sh configures a fresh tree
# the same way, so that ./test.sh after it adds only the tests and compiles
# nothing run.sh compiled. ORVANTIS_WERROR=ON (set by .ci/run) adds -Werror.
# The tests the sanitized tree runs as well run there alone
# (tests/README.md), and the sources compile in groups, one compiler run a
# group (ORVANTIS_UNITY). The code is optimised one level lower than a plain
# release build: a fifth less compile time for a few seconds more of tests.
# Its debugging data is line tables only (as the sanitized tree's), enough
# for a report to name its lines, and another sixteenth of the compile less.
set -euo pipefail
cd "$(dirname "$0")/.."
werror=OFF
if [ "${ORVANTIS_WERROR:-OFF}" = ON ]; then werror=ON; fi
exec ./cmake/configure.sh -DORVANTIS_WERROR=$werror -DORVANTIS_LEAVE_SANITIZED_TESTS=ON -DORVANTIS_UNITY=ON \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"

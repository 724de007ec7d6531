#!/usr/bin/env bash
# Installs what is missing, builds everything the tests need and runs them;
# then builds the tests of the code that reads outside bytes or manages
# memory by hand once more under ASan and UBSan (build-asan/) and runs them.
# ORVANTIS_WERROR=ON (set by .ci/run) builds both trees with -Werror.
set -euo pipefail
cd "$(dirname "$0")"
./.ci/install-deps
werror=OFF
if [ "${ORVANTIS_WERROR:-OFF}" = ON ]; then werror=ON; fi
./cmake/configure.sh -DORVANTIS_WERROR=$werror
cmake --build build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300 --no-tests=error
ORVANTIS_BUILD_DIR="$PWD/build-asan" ./cmake/configure.sh -DORVANTIS_SANITIZE=ON -DORVANTIS_WERROR=$werror
cmake --build build-asan --target sanitized_tests
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" --timeout 600 --no-tests=error

#!/usr/bin/env bash
# Installs what is missing, builds and runs the simulator: the window when a
# display is there, otherwise the headless demo, which writes build/demo.png.
set -euo pipefail
cd "$(dirname "$0")"
./.ci/install-deps
# A tree already configured (by ./test.sh, .ci/run or by hand) is kept
# whatever its flags; a fresh one is configured as ./test.sh configures it,
# so that neither script compiles again what the other compiled. Only the
# simulator and the headless demo are built, none of the tests.
if [ ! -f build/CMakeCache.txt ] || [ ! -f build/build.ninja ]; then ./cmake/configure_test_tree.sh; fi
cmake --build build --target orvantis orvantis-headless
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x build/host/orvantis ]; then
  exec build/host/orvantis "$@"
fi
# The main road: MENU closes the cold-start notice, FD starts Python, FD
# jumps to hello.py in the script list, F1 runs it in the shell.
doc=build/demo-documents
mkdir -p "$doc/Brenu/Sample Tavrox"
[ -e "$doc/Brenu/Sample Tavrox/hello.py" ] || printf 'print("hello")\n' > "$doc/Brenu/Sample Tavrox/hello.py"
[ $# -gt 0 ] || set -- --keys "MENU FD FD F1"
build/host/headless/orvantis-headless --documents "$doc" --clock virtual \
  --shot build/demo.png --trace build/demo-trace.txt "$@"
echo "headless demo: screen in build/demo.png, drawn text in build/demo-trace.txt"

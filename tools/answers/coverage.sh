#!/usr/bin/env bash
# How much of the answer-giving code the answer ledger runs: builds the
# probe in a tree of its own (build-coverage/; the folders' files compile
# with gcc --coverage at -O0, each alone, so that every line and branch
# counts where it is written), runs every ledger file through it and prints
# line and branch coverage per folder of FOLDERS below. CI does not build
# this tree.
#
# usage: tools/answers/coverage.sh [--no-build] [--uncovered LABEL]
#   --no-build         keep the tree and its counts as they are; report only
#   --uncovered LABEL  also list the unrun lines and branches of LABEL's
#                      folder, file by file and function by function (to aim
#                      new ledger lines at them)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$top/build-coverage

# The answer-giving folders: label, then the paths (a folder or one file)
# whose code gives the answers of the ledger's families.
FOLDERS=(
  "statcalc         firmware/statcalc"
  "calc             firmware/calc"
  "finance          firmware/finance"
  "number/units     firmware/number/units"
  "number/complex   firmware/number/complex"
  "expr/strings     firmware/expr/strings firmware/expr/workers/string_functions.cpp"
  "format/conversions firmware/format/conversions"
  "pycore-math      pycore/mod_math.cpp"
  "geometry-measures firmware/geometry/ui/selection firmware/geometry/model/objects/polygons/gpolygon.cpp firmware/geometry/model/objects/conics/gellipse_measures.cpp firmware/geometry/model/objects/arcs/garc_arithmetic.cpp firmware/geometry/model/objects/lines/line_value.cpp"
  "gsolv            firmware/graph/gsolv"
)

build_tree=1
uncovered=()
while [ $# -gt 0 ]; do
  case $1 in
    --no-build) build_tree=0 ;;
    --uncovered) uncovered+=(--uncovered "$2"); shift ;;
    *) sed -n '9,13p' "$0"; exit 2 ;;
  esac
  shift
done

if ! command -v gcovr >/dev/null 2>&1; then
  echo "installing gcovr"
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends gcovr >/dev/null
fi

paths=()
for row in "${FOLDERS[@]}"; do
  read -r _ folder_paths <<<"$row"
  for p in $folder_paths; do paths+=("$p"); done
done

if [ $build_tree = 1 ]; then
  # The tested tree's flags (cmake/configure_tested_tree.sh), so that every
  # file outside the folders comes from the compiler cache; the folders'
  # own files compile instrumented (cmake/coverage.cmake). The probe calls
  # __gcov_dump before _exit when it is linked in: -u links it in.
  ORVANTIS_BUILD_DIR=$build "$top/cmake/configure.sh" -DORVANTIS_WERROR=OFF -DORVANTIS_LEAVE_SANITIZED_TESTS=ON \
    -DORVANTIS_BENCH_COMMANDS=ON -DORVANTIS_UNITY=ON \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DORVANTIS_COVERAGE_PATHS="$(IFS=';'; echo "${paths[*]}")" -DCMAKE_EXE_LINKER_FLAGS="--coverage -Wl,-u,__gcov_dump"
  # Four jobs: the machine is shared with other builds.
  cmake --build "$build" -j4 --target orvantis-probe
  # Counts of an earlier run would add to this one's.
  find "$build" -name '*.gcda' -delete
  python3 "$top/tests/answers/check_answers.py" "$build/tools/orvantis-probe/orvantis-probe" ||
    echo "the ledger did not pass in this tree: the figures count what ran"
fi

filters=()
for p in "${paths[@]}"; do filters+=(--filter "$top/$p(/|\$)"); done
json=$build/coverage.json
# Branches of exception cleanup and those the compiler marks unreachable are
# none a user's input chooses.
gcovr --root "$top" --object-directory "$build" "${filters[@]}" -j4 \
  --exclude-throw-branches --exclude-unreachable-branches --json "$json" >/dev/null
python3 "$top/tools/answers/coverage_report.py" "$json" "${uncovered[@]}" -- "${FOLDERS[@]}"

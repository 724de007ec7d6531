#!/usr/bin/env bash
# How much of the answer-giving code the answer ledger runs: builds the
# probe in a tree of its own (build-coverage/, gcc --coverage, -O0, no
# unity groups, so every line and branch counts where it is written), runs
# every ledger file through it and prints line and branch coverage per
# folder of FOLDERS below. CI does not build this tree.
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
  "expr/strings     firmware/expr/strings"
  "format/conversions firmware/format/conversions"
  "pycore-math      pycore/mod_math.cpp"
  "geometry-measures firmware/geometry/ui/selection"
  "gsolv            firmware/graph/gsolv"
)

build_tree=1
uncovered=()
while [ $# -gt 0 ]; do
  case $1 in
    --no-build) build_tree=0 ;;
    --uncovered) uncovered+=(--uncovered "$2"); shift ;;
    *) sed -n '7,12p' "$0"; exit 2 ;;
  esac
  shift
done

if ! command -v gcovr >/dev/null 2>&1; then
  echo "installing gcovr"
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends gcovr >/dev/null
fi

if [ $build_tree = 1 ]; then
  # -O0 keeps a branch where the source has it; the jobs stay at four, the
  # machine being shared with other builds.
  ORVANTIS_BUILD_DIR=$build "$top/cmake/configure.sh" -DORVANTIS_UNITY=OFF \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O0 -g1" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1" \
    -DCMAKE_C_FLAGS=--coverage -DCMAKE_CXX_FLAGS=--coverage \
    -DCMAKE_EXE_LINKER_FLAGS=--coverage -DCMAKE_SHARED_LINKER_FLAGS=--coverage
  cmake --build "$build" -j4 --target orvantis-probe
  # Counts of an earlier run would add to this one's.
  find "$build" -name '*.gcda' -delete
  status=0
  python3 "$top/tests/answers/check_answers.py" "$build/tools/orvantis-probe/orvantis-probe" \
    | grep -v '^answers ' || status=$?
  # grep's own status 1 (every line was a summary) is no fault of the ledger.
  [ $status -le 1 ] || { echo "the ledger failed to run ($status)"; exit 1; }
fi

filters=()
for row in "${FOLDERS[@]}"; do
  read -r _ paths <<<"$row"
  for p in $paths; do filters+=(--filter "$top/$p"); done
done
json=$build/coverage.json
# Branches of exception cleanup and those the compiler marks unreachable are
# none a user's input chooses.
gcovr --root "$top" --object-directory "$build" "${filters[@]}" -j4 \
  --exclude-throw-branches --exclude-unreachable-branches --json "$json" >/dev/null
python3 "$top/tools/answers/coverage_report.py" "$json" "${uncovered[@]}" -- "${FOLDERS[@]}"

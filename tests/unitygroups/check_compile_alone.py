#!/usr/bin/env python3
"""The compile-alone guard refuses a file that leans on its group's includes.

Usage: check_compile_alone.py BUILD_DIR
Each case writes a small file beside nothing of the tree and has the guard
check it with the flags of a file of the tree: a header or source missing an
include its group would supply is refused, the same file with the include
passes; a benchmark's file is checked with its flags (where the tree has the
benchmarks' compile commands, ORVANTIS_BENCH_COMMANDS; elsewhere those cases
are named as skipped), and a file no target compiles is refused. The
includers of a changed header are found by every spelling of its path, and
through other headers and .inc files all the way up; a header with no
source near it is checked with the flags of a source that includes it.
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
GUARD = os.path.join(HERE, "..", "..", "tools", "unity-groups", "compile_alone.py")

# (name, flags of, file name, text, refused)
CASES = [
    ("header without <cstddef>", "firmware/noterra/selection/notr_refill.h", "refill.h",
     "#pragma once\nstruct R { size_t at = 0; };\n", True),
    ("header with <cstddef>", "firmware/noterra/selection/notr_refill.h", "refill.h",
     "#pragma once\n#include <cstddef>\nstruct R { size_t at = 0; };\n", False),
    ("source using SETUP names without their header", "firmware/storage/lists/list_whole.cpp", "uses.cpp",
     '#include "firmware/storage/lists/lists.h"\nint f() { return SETUP_ANGLE; }\n', True),
    ("source with the SETUP header", "firmware/storage/lists/list_whole.cpp", "uses.cpp",
     '#include "firmware/number/setup/setup_bytes.h"\nint f() { return SETUP_ANGLE; }\n', False),
    ("an include inside an initialiser", "firmware/number/units/unit_table.cpp", "table.cpp",
     'const int kRows[] = {\n#include "registry/error_codes.h"\n};\n', True),
    # Test programs compile in groups too: a neighbour's fixture can supply
    # the header a test forgot.
    ("test using the catalog without its header", "tests/catalog/catalog_tables_test.cpp", "uses_test.cpp",
     '#include <gtest/gtest.h>\nTEST(C, Empty) { EXPECT_EQ(catalog_run(0), 0u); }\n', True),
    ("test with the catalog's header", "tests/catalog/catalog_tables_test.cpp", "uses_test.cpp",
     '#include <gtest/gtest.h>\n#include "firmware/catalog/catalog.h"\n'
     'TEST(C, Empty) { EXPECT_EQ(catalog_run(0), 0u); }\n', False),
    # The benchmarks are configured in the tested tree, though not built.
    ("benchmark with a syntax error", "bench/csv_transfer/bench_csv_transfer.cpp", "bench_x.cpp",
     "int main() { return 0; }\nthis is not C++;\n", True),
    ("benchmark that compiles", "bench/csv_transfer/bench_csv_transfer.cpp", "bench_x.cpp",
     "int main() { return 0; }\n", False),
    # A file whose flags no target gives was never checked: no pass.
    ("file no target compiles", "bench/no_such_bench/bench_none.cpp", "bench_none.cpp",
     "int main() { return 0; }\n", True),
]
# (includer, its include line, the header it reaches): a changed header's
# includers, however the include spells its path.
INCLUDERS = [
    ("tests/screen/draw_test.cpp", '#include "screen_fixture.h"', "tests/screen/screen_fixture.h"),
    ("tests/screen/draw_test.cpp", '#include "tests/screen/screen_fixture.h"', "tests/screen/screen_fixture.h"),
    ("tests/catalog/x_test.cpp", '# include "../screen/screen_fixture.h"', "tests/screen/screen_fixture.h"),
]

# Headers with no source near them: the flags of a source that includes
# them (through another header for sheet_cell_ref.h).
PLACED_BY_INCLUDERS = ["status_icons/status_icons.h", "firmware/storage/cellref/sheet_cell_ref.h",
                       "tools/art-common/art_tool.h"]
# (changed file, a file its includers reach): through headers, two levels
# deep, from an .inc file.
REACHED = [
    ("firmware/storage/fls/fls.h", "firmware/browser/browse.h"),
    ("firmware/storage/fls/fls.h", "firmware/browser/browse_cursor.cpp"),
    ("firmware/storage/cellref/sheet_cell_ref.h", "firmware/sheet/item/sheet_item.h"),
    ("firmware/geometry/model/objects/relations/relation_traits.inc", "firmware/geometry/model/objects/relations/edge.h"),
]


# (include lines then, now, the lines lost): a header whose includes only
# grew asks nothing of its includers; one that lost an include does.
LOST = [
    ('#include <vector>\n#include "a.h"\n', '#include <vector>\n#include "a.h"\n#include "b.h"\n', set()),
    ('#include <vector>\n#include "a.h"\n', '#include "a.h"\n', {"<vector>"}),
    ('#  include "x/a.h"\n', '#include "a.h"\n', {'"x/a.h"'}),
]
# (text, its first line of code): the line the build compiles a source's
# first header alone with.
FIRST_LINES = [
    ('// about\n/* a\n   b */\n\n#include "m/a.h"\n#include <x>\n', '#include "m/a.h"'),
    ('/* one */ #include "a.h" // why\n', '#include "a.h"'),
    ("\n\n", ""),
]


def built_alone_cases(build, compile_alone):
    """The files the build compiled alone: first members of their groups
    (never a later one) and the headers those open with."""
    failed = 0
    commands = compile_alone.commands_by_source(build)
    alone = compile_alone.built_alone(commands)
    groups = {}
    for src, (_, _, group) in commands.items():
        if "/Unity/unity_" in group:
            groups.setdefault(group, [])
    for group in groups:
        with open(group) as f:
            groups[group] = [os.path.normpath(m) for m in compile_alone._UNITY_INCLUDE.findall(f.read())]
    many = [m for m in groups.values() if len(m) > 1]
    # A file compiled in several programs counts by the group it is
    # checked with (the first that lists it).
    later = [x for g, m in groups.items() if len(m) > 1 for x in m[1:] if commands.get(x, (0, 0, None))[2] == g]
    if not groups:
        # A tree configured file by file compiles every source alone.
        if not commands or any(src not in alone for src in commands):
            print("FAIL built alone: a tree without groups compiles every source alone")
            failed += 1
    elif not many or any(m[0] not in alone for m in many) or any(x in alone for x in later):
        print("FAIL built alone: first members only, every group's first member")
        failed += 1
    opened = []
    for src in sorted(a for a in alone if a.endswith(".cpp") and a.startswith(compile_alone.ROOT + os.sep)):
        with open(src) as f:
            line = compile_alone.first_code_line(f.read())
        opened += [os.path.join(compile_alone.ROOT, h)
                   for h in compile_alone.included_paths(os.path.relpath(src, compile_alone.ROOT), line + "\n")]
    if not opened or any(h not in alone for h in opened):
        print("FAIL built alone: the header a first member opens with goes with it")
        failed += 1
    return failed


def has_bench_commands(build):
    """Whether the tree's compile commands hold the benchmarks' sources."""
    bench = os.path.join(os.path.dirname(GUARD), "..", "..", "bench")
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    return any(os.path.normpath(os.path.join(e["directory"], e["file"])).startswith(os.path.normpath(bench) + os.sep)
               for e in entries)


def main(build):
    failed = 0
    cases = CASES
    if not has_bench_commands(build):
        # A tree configured without ORVANTIS_BENCH_COMMANDS compiles no
        # benchmark: its cases have no flags to borrow.
        skipped = [c for c in CASES if c[1].startswith("bench/csv_transfer/")]
        for name, *_ in skipped:
            print(f"SKIP {name}: the tree has no benchmark compile commands")
        cases = [c for c in CASES if c not in skipped]
    for name, like, file_name, text, refused in cases:
        with tempfile.TemporaryDirectory() as scratch:
            path = os.path.join(scratch, file_name)
            with open(path, "w") as f:
                f.write(text)
            r = subprocess.run([sys.executable, GUARD, build, "--flags-of", like, path], capture_output=True,
                               text=True)
        if (r.returncode == 1) != refused or r.returncode not in (0, 1):
            print(f"FAIL {name}: exit {r.returncode}, wanted {'1' if refused else '0'}\n{r.stdout}{r.stderr}")
            failed += 1
    sys.path.insert(0, os.path.dirname(GUARD))
    import compile_alone  # noqa: E402 (the guard's own reading of includes)
    for source, line, header in INCLUDERS:
        if header not in compile_alone.included_paths(source, line + "\n"):
            print(f"FAIL {source}: `{line}` should reach {header}")
            failed += 1
    r = subprocess.run([sys.executable, GUARD, build] + PLACED_BY_INCLUDERS, capture_output=True, text=True)
    if r.returncode != 0 or f"{len(PLACED_BY_INCLUDERS)} file(s) checked, 0 fault(s)" not in r.stdout:
        print(f"FAIL headers placed by their includers: exit {r.returncode}\n{r.stdout}{r.stderr}")
        failed += 1
    index = compile_alone.includers_index()
    for changed, reached in REACHED:
        got = compile_alone.includers_of([os.path.join(compile_alone.ROOT, changed)], index)
        if os.path.join(compile_alone.ROOT, reached) not in got:
            print(f"FAIL {changed} changed: its includers should reach {reached}")
            failed += 1
    # Two levels deep: a source that includes a header of a header of it.
    two = compile_alone.includers_of([os.path.join(compile_alone.ROOT, PLACED_BY_INCLUDERS[1])], index)
    if not any(p.endswith(".cpp") for p in two):
        print("FAIL sheet_cell_ref.h reaches no source through the headers that include it")
        failed += 1
    for then, now, lost in LOST:
        if compile_alone.removed_includes(then, now) != lost:
            print(f"FAIL removed includes of {then!r} -> {now!r}: {compile_alone.removed_includes(then, now)}")
            failed += 1
    for text, line in FIRST_LINES:
        if compile_alone.first_code_line(text) != line:
            print(f"FAIL first line of {text!r}: {compile_alone.first_code_line(text)!r}")
            failed += 1
    failed += built_alone_cases(build, compile_alone)
    total = len(cases) + len(INCLUDERS) + 1 + len(REACHED) + 1 + len(LOST) + len(FIRST_LINES) + 1
    print(f"{total - failed} of {total} cases right")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

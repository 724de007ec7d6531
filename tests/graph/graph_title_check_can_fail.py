#!/usr/bin/env python3
"""The typed-X title check of graph_solution_cases_check.py can fail: it
passes through a probe that changes nothing and fails through one that
drops the titles drawn after the readout LEFT/RIGHT moved to.

usage: graph_title_check_can_fail.py ORVANTIS-PROBE
(run as `--wrap MODE PROBE ARGS...` it is that stand-in probe itself)"""
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TITLE = re.compile(r'^TEXT .*"(ROOT|MAX|MIN|Y-ICEPT|INTSECT|ISCT)')


def wrap(mode, probe, args):
    """Runs the probe; in mode "drop" then takes out of its trace the titles
    after the last readout when a typed X was left with LEFT or RIGHT."""
    code = subprocess.run([probe] + args).returncode
    keys = args[args.index("--keys") + 1] if "--keys" in args else ""
    if mode != "drop" or code != 0 or not re.search(r"EXE (LEFT|RIGHT)", keys) or "--trace" not in args:
        return code
    trace = args[args.index("--trace") + 1]
    with open(trace, encoding="utf-8") as f:
        lines = f.read().splitlines(True)
    readouts = [k for k, l in enumerate(lines) if l.startswith("TEXT x=0 y=198 ")]
    if readouts:
        lines = lines[:readouts[-1] + 1] + [l for l in lines[readouts[-1] + 1:] if not TITLE.match(l)]
    with open(trace, "w", encoding="utf-8") as f:
        f.writelines(lines)
    return code


def stand_in(folder, mode, probe):
    path = os.path.join(folder, "probe-" + mode)
    with open(path, "w") as f:
        f.write('#!/bin/sh\nexec "%s" "%s" --wrap %s "%s" "$@"\n' % (sys.executable, os.path.abspath(__file__), mode,
                                                                   probe))
    os.chmod(path, 0o755)
    return path


def main(probe):
    sys.path.insert(0, HERE)
    import graph_solution_cases_check as cases  # noqa: E402
    folder = tempfile.mkdtemp(prefix="orv_graph_title_")
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        same, drop = (pool.submit(cases.typed_x, stand_in(folder, mode, probe)) for mode in ("same", "drop"))
    same.result()
    try:
        drop.result()
    except AssertionError as e:
        if "no title back" not in str(e):
            raise
        print("graph title check: fails without the title back")
        return
    raise AssertionError("the title check passed without the title back")


if __name__ == "__main__":
    if sys.argv[1] == "--wrap":
        sys.exit(wrap(sys.argv[2], sys.argv[3], sys.argv[4:]))
    main(sys.argv[1])

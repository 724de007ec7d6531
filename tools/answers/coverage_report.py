#!/usr/bin/env python3
"""Line and branch coverage per folder from gcovr's JSON report (made by
tools/answers/coverage.sh), and on request the unrun lines and branches of a
folder, file by file and function by function.

usage: coverage_report.py REPORT.json [--uncovered LABEL]... -- "LABEL PATH..."...
"""
import argparse
import json
import sys


def file_counts(entry):
    """(lines, lines run, branches, branches taken) of one file's entry."""
    lines = run = branches = taken = 0
    for line in entry["lines"]:
        if line.get("gcovr/noncode") or line.get("gcovr/excluded"):
            continue
        lines += 1
        run += line["count"] > 0
        for branch in line.get("branches", []):
            branches += 1
            taken += branch["count"] > 0
    return lines, run, branches, taken


def in_paths(name, paths):
    return any(name == p or name.startswith(p.rstrip("/") + "/") for p in paths)


def percent(part, whole):
    return f"{100.0 * part / whole:5.1f}%" if whole else "    -"


def print_table(files, folders):
    print(f"{'folder':<20} {'lines':>13} {'':>6} {'branches':>13} {'':>6}")
    total = [0, 0, 0, 0]
    for label, paths in folders:
        sums = [0, 0, 0, 0]
        for name, entry in files.items():
            if in_paths(name, paths):
                sums = [a + b for a, b in zip(sums, file_counts(entry))]
        total = [a + b for a, b in zip(total, sums)]
        lines, run, branches, taken = sums
        print(f"{label:<20} {run:>6}/{lines:<6} {percent(run, lines)} {taken:>6}/{branches:<6} {percent(taken, branches)}")
    lines, run, branches, taken = total
    print(f"{'all':<20} {run:>6}/{lines:<6} {percent(run, lines)} {taken:>6}/{branches:<6} {percent(taken, branches)}")


def function_of(functions, number):
    """The function whose first line is the last one at or before `number`."""
    best = None
    for fn in functions:
        if fn["lineno"] <= number and (best is None or fn["lineno"] > best["lineno"]):
            best = fn
    return best["name"] if best else "?"


def ranges(numbers):
    out = []
    for n in numbers:
        if out and out[-1][1] == n - 1:
            out[-1][1] = n
        else:
            out.append([n, n])
    return ",".join(str(a) if a == b else f"{a}-{b}" for a, b in out)


def print_uncovered(files, label, paths):
    print(f"\nunrun in {label}: function: lines never run; lines with a branch never taken (taken/all)")
    for name in sorted(n for n in files if in_paths(n, paths)):
        entry = files[name]
        functions = entry.get("functions", [])
        by_function = {}
        for line in entry["lines"]:
            if line.get("gcovr/noncode") or line.get("gcovr/excluded"):
                continue
            number = line["line_number"]
            branches = line.get("branches", [])
            taken = sum(b["count"] > 0 for b in branches)
            if line["count"] == 0:
                by_function.setdefault(function_of(functions, number), ([], []))[0].append(number)
            elif taken < len(branches):
                by_function.setdefault(function_of(functions, number), ([], []))[1].append(
                    f"{number}({taken}/{len(branches)})")
        if not by_function:
            continue
        print(name)
        for fn, (unrun, partial) in sorted(by_function.items()):
            parts = []
            if unrun:
                parts.append("lines " + ranges(unrun))
            if partial:
                parts.append("branches " + " ".join(partial))
            print(f"  {fn}: {'; '.join(parts)}")


def main():
    args = sys.argv[1:]
    split = args.index("--") if "--" in args else len(args)
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("report")
    parser.add_argument("--uncovered", action="append", default=[])
    options = parser.parse_args(args[:split])
    folders = []
    for row in args[split + 1:]:
        label, *paths = row.split()
        folders.append((label, paths))
    with open(options.report, encoding="utf-8") as f:
        files = {entry["file"]: entry for entry in json.load(f)["files"]}
    print_table(files, folders)
    known = dict(folders)
    for label in options.uncovered:
        if label not in known:
            sys.exit(f"no folder {label}: one of {', '.join(known)}")
        print_uncovered(files, label, known[label])


if __name__ == "__main__":
    main()

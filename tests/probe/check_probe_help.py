#!/usr/bin/env python3
"""orvantis-probe help: every subcommand with its usage on stdout (status 0),
one subcommand's usage for `help NAME`, status 2 for an unknown name; and
every subcommand it lists is described in a manual (a subcommand added
without its documentation fails here).

usage: check_probe_help.py ORVANTIS-PROBE SOURCE-DIR
"""
import os
import subprocess
import sys

MANUALS = ["tools/orvantis-probe/README.md", "firmware/README.md"]


def run(probe, *args):
    return subprocess.run([probe, *args], capture_output=True, text=True, timeout=60)


def main(probe, source):
    failures = []
    listing = run(probe, "help")
    if listing.returncode != 0:
        failures.append(f"help: status {listing.returncode}")
    names = [line.split(" ", 1)[0] for line in listing.stdout.splitlines() if line and not line.startswith(" ")]
    for expected in ("help", "mem", "scene", "text"):
        if expected not in names:
            failures.append(f"help does not list {expected}")
    manuals = "".join(open(os.path.join(source, m), encoding="utf-8").read() for m in MANUALS)
    # Every usage in one call, in the order asked.
    each = run(probe, "help", *names)
    usages = [line for line in each.stdout.splitlines() if line.startswith("usage: ")]
    if each.returncode != 0 or len(usages) != len(names):
        failures.append(f"help of every name: status {each.returncode}, {len(usages)} usages for {len(names)}")
    for name, usage in zip(names, usages):
        if not usage.startswith(f"usage: orvantis-probe {name} ") and usage != f"usage: orvantis-probe {name}":
            failures.append(f"help {name}: {usage[:60]!r}")
    for name in names:
        if f"`{name} " not in manuals and f"`{name}`" not in manuals and f"orvantis-probe {name}" not in manuals:
            failures.append(f"{name}: in no manual ({', '.join(MANUALS)})")
    scenes = run(probe, "help", "scene")
    if "  scene " not in scenes.stdout:
        failures.append("help scene lists no scene")
    unknown = run(probe, "help", "no-such-subcommand")
    if unknown.returncode != 2:
        failures.append(f"help of an unknown name: status {unknown.returncode}, 2 expected")
    for f in failures:
        print(f)
    print(f"{len(names)} subcommands, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))

#!/usr/bin/env python3
"""How much each structure holds before MemoryError in the Python core.

usage: capacity.py PYCORE_RUN [--heap BYTES]   (default: the core's own 1 MiB)
Each structure is filled in a fresh core until MemoryError; prints
"NAME COUNT" per structure (COUNT: items held, or the largest n that fits).
"""
import subprocess
import sys

# Filled one item at a time: the statement adding item number i.
FILLS = [
    ("dict_ints", "c = {}", "c[i] = i"),
    ("set_ints", "c = set()", "c.add(i)"),
    ("list_str_i", "c = []", "c.append(str(i))"),
    ("list_str_concat", "c = []", "c.append(str(i % 97) + ':' + 'ab'[i % 2])"),
    ("list_floats", "c = []", "c.append(i + 0.5)"),
    ("list_tuples", "c = []", "c.append((i, i))"),
]
FILL = """n = 0
{init}
i = 0
try:
    while True:
        {add}
        i += 1
except MemoryError:
    pass
n = len(c)
c = None
print(n)
"""

# Made in one piece: the largest n for which the expression fits (each n
# tried in a fresh core).
LARGEST = [
    ("list_repeat", "[0] * {n}"),
    ("str_repeat", "'a' * {n}"),
]


def largest(core, make):
    lo, hi = 0, 1 << 26
    while lo < hi:
        n = (lo + hi + 1) // 2
        p = subprocess.run(core + ["-c", "x = " + make.format(n=n)], capture_output=True, timeout=600)
        if p.returncode == 0:
            lo = n
        else:
            hi = n - 1
    return lo


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    core = [sys.argv[1]] + (["--heap", sys.argv[3]] if sys.argv[2:3] == ["--heap"] else [])
    for name, init, add in FILLS:
        p = subprocess.run(core + ["-c", FILL.format(init=init, add=add)], capture_output=True, timeout=600)
        out = p.stdout.decode().strip()
        print(name, out if p.returncode == 0 and out else "failed: " + p.stderr.decode()[-200:])
    for name, make in LARGEST:
        print(name, largest(core, make))
    return 0


if __name__ == "__main__":
    sys.exit(main())

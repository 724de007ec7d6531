#!/usr/bin/env python3
"""How much each structure holds before MemoryError in the Python core.

usage: capacity.py PYCORE_RUN [--heap BYTES]   (default: the core's own 1 MiB)
Every structure is filled in turn in one core, as one script runs (what the
previous one held is dropped first); prints "NAME COUNT" per structure
(COUNT: items held, or the largest n that fits).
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
    ("instances_2_attrs", "c = []", "c.append(Point(i, i))"),
]
FILL = """c = None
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
print('{name}', n)
"""

# Made in one piece: the largest n for which the expression fits.
LARGEST = [
    ("list_repeat", "[0] * n"),
    ("str_repeat", "'a' * n"),
]
SEARCH = """lo, hi = 0, 1 << 26
while lo < hi:
    n = (lo + hi + 1) // 2
    try:
        x = {make}
        x = None
        lo = n
    except MemoryError:
        hi = n - 1
print('{name}', lo)
"""

HEAD = """class Point:
    def __init__(self, x, y):
        self.x = x
        self.y = y
"""


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    core = [sys.argv[1]] + (["--heap", sys.argv[3]] if sys.argv[2:3] == ["--heap"] else [])
    script = HEAD + "".join(FILL.format(name=name, init=init, add=add) for name, init, add in FILLS)
    script += "".join(SEARCH.format(name=name, make=make) for name, make in LARGEST)
    p = subprocess.run(core + ["-c", script], capture_output=True, timeout=1200)
    sys.stdout.write(p.stdout.decode())
    if p.returncode:
        print("failed: " + p.stderr.decode()[-300:])
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

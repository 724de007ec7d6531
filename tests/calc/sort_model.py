#!/usr/bin/env python3
"""A line-by-line Python transliteration of the index quicksort behind SortA(
and SortD(, and the random table of cases that test_calc checks the firmware
against.

  sort_model.py write FILE   writes the table
  sort_model.py check FILE   exit 1 unless FILE is what `write` gives

Each table line: A or D, the keys (integers, many ties), then ':' and the
expected index array (1-based element numbers); or H (ascending) or G
(descending), the keys, then ':' and the satellites 1..n after the heapsort of
pairs.
"""
import random
import sys


def sort_index(keys, descending):
    before = (lambda x, y: x > y) if descending else (lambda x, y: x < y)
    a = [None] + list(keys)
    n = len(keys)
    idx = list(range(n + 1))
    stack = []
    l, r = 1, n
    while True:
        while r - l >= 7:
            m = (l + r) // 2
            idx[m], idx[l + 1] = idx[l + 1], idx[m]
            if before(a[idx[r]], a[idx[l + 1]]):
                idx[l + 1], idx[r] = idx[r], idx[l + 1]
            if before(a[idx[r]], a[idx[l]]):
                idx[l], idx[r] = idx[r], idx[l]
            if before(a[idx[l]], a[idx[l + 1]]):
                idx[l], idx[l + 1] = idx[l + 1], idx[l]
            p = idx[l]
            pivot = a[p]
            i, j = l + 1, r
            while True:
                i += 1
                while before(a[idx[i]], pivot):
                    i += 1
                j -= 1
                while before(pivot, a[idx[j]]):
                    j -= 1
                if j < i:
                    break
                idx[i], idx[j] = idx[j], idx[i]
            idx[l] = idx[j]
            idx[j] = p
            if r - i + 1 >= j - l:
                stack.append((i, r))
                r = j - 1
            else:
                stack.append((l, j - 1))
                l = i
        for j in range(l + 1, r + 1):
            v = idx[j]
            i = j
            while i > l and before(a[v], a[idx[i - 1]]):
                idx[i] = idx[i - 1]
                i -= 1
            idx[i] = v
        if not stack:
            return idx[1:]
        l, r = stack.pop()


def heapsort(keys, descending):
    """The heapsort of (key, satellite) pairs, satellites 1..n; the satellites
    after sorting."""
    pick = (lambda a, b: a < b) if descending else (lambda a, b: a >= b)
    move = (lambda a, b: a < b) if descending else (lambda a, b: a > b)
    e = [None] + [(k, i + 1) for i, k in enumerate(keys)]
    n = len(keys)
    if n <= 1:
        return [s for _, s in e[1:]]
    l, r = n // 2 + 1, n
    while True:
        if l > 1:
            l -= 1
            v = e[l]
        else:
            v = e[r]
            e[r] = e[1]
            r -= 1
            if r == 1:
                e[1] = v
                return [s for _, s in e[1:]]
        i, j = l, 2 * l
        while j <= r:
            if j < r and pick(e[j + 1][0], e[j][0]):
                j += 1
            if not move(e[j][0], v[0]):
                break
            e[i] = e[j]
            i, j = j, 2 * j
        e[i] = v


def table():
    rng = random.Random(59)
    lines = []
    for case in range(200):
        n = rng.choice([1, 2, 7, 8, 9, 20, 50, rng.randint(1, 300)])
        top = rng.choice([3, 10, 1000])
        keys = [rng.randint(-top, top) for _ in range(n)]
        order = "D" if case % 2 else "A"
        idx = sort_index(keys, order == "D")
        assert [keys[k - 1] for k in idx] == sorted(keys, reverse=order == "D")
        lines.append(f"{order} {' '.join(map(str, keys))} : {' '.join(map(str, idx))}")
    for case in range(100):
        n = rng.choice([1, 2, 3, 8, rng.randint(1, 200)])
        keys = [rng.randint(-5, 5) for _ in range(n)]
        order = "G" if case % 2 else "H"
        sats = heapsort(keys, order == "G")
        assert [keys[k - 1] for k in sats] == sorted(keys, reverse=order == "G")
        lines.append(f"{order} {' '.join(map(str, keys))} : {' '.join(map(str, sats))}")
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) == 2 and argv[0] == "write":
        open(argv[1], "w").write(table())
        return 0
    if len(argv) == 2 and argv[0] == "check":
        same = open(argv[1]).read() == table()
        print("table agrees with the model" if same else "table differs from the model")
        return 0 if same else 1
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

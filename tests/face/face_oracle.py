#!/usr/bin/env python3
"""Checks `orvantis-probe face` against the face library's tables written out
here a second time, group by group, with the placing rule computed in Python.

usage: face_oracle.py PROBE
"""
import math
import subprocess
import sys

# (keys, key numbers, x2 list, y2, full normal first id, full pressed first,
#  compact normal first, compact pressed first); ids rise by one per part.
GROUPS = [
    ([1], [0x29], [734], 139, 142, 192, 242, 292),
    ([2], [0x38], [734], 303, 145, 195, 245, 295),
    ([3], [0x39], [652], 221, 143, 193, 243, 293),
    ([4], [0x28], [816], 221, 144, 194, 244, 294),
    (range(5, 11), [0x7A, 0x6A, 0x5A, 0x4A, 0x3A, 0x2A], [130, 262, 394, 526, 658, 790], 43, 146, 196, 246, 296),
    (range(11, 15), [0x79, 0x69, 0x59, 0x49], [118, 248, 378, 508], 179, 102, 152, 202, 252),
    (range(15, 19), [0x78, 0x68, 0x58, 0x48], [118, 248, 378, 508], 283, 106, 156, 206, 256),
    (range(19, 25), [0x77, 0x67, 0x57, 0x47, 0x37, 0x27], [118, 248, 378, 508, 638, 768], 411, 110, 160, 210, 260),
    (range(25, 31), [0x76, 0x66, 0x56, 0x46, 0x36, 0x26], [118, 248, 378, 508, 638, 768], 515, 116, 166, 216, 266),
    (range(31, 36), [0x75, 0x65, 0x55, 0x45, 0x11], [116, 274, 432, 590, 748], 645, 122, 172, 222, 272),
    (range(36, 41), [0x74, 0x64, 0x54, 0x44, 0x34], [116, 274, 432, 590, 748], 775, 127, 177, 227, 277),
    (range(41, 46), [0x73, 0x63, 0x53, 0x43, 0x33], [116, 274, 432, 590, 748], 905, 132, 182, 232, 282),
    (range(46, 51), [0x72, 0x62, 0x52, 0x42, 0x32], [116, 274, 432, 590, 748], 1035, 137, 187, 237, 287),
]

CHARS = [(94, 0x58), (40, 0x56), (41, 0x46), (32, 0x11), (43, 0x43), (45, 0x33), (42, 0x44), (47, 0x34)]
CHARS += list(zip(range(48, 58), [0x72, 0x73, 0x63, 0x53, 0x74, 0x64, 0x54, 0x75, 0x65, 0x55]))
CHARS += [(46, 0x62), (44, 0x36)]
VKEYS = list(zip(range(112, 118), [0x7A, 0x6A, 0x5A, 0x4A, 0x3A, 0x2A]))
VKEYS += [(45, 0x79), (36, 0x69), (33, 0x59), (35, 0x78), (34, 0x49), (27, 0x48), (37, 0x39),
          (38, 0x29), (39, 0x28), (40, 0x38), (46, 0x45), (8, 0x45), (13, 0x32), (9, 0x11)]


def size_of(part):
    if part <= 4:
        return 36, 36
    if part <= 10:
        return 42, 42
    if part <= 30:
        return 59, 34
    return 70, 47


def place(x2, y2, normal_id):
    if 102 <= normal_id <= 201:
        dx, dy = 0, 378
    elif 210 <= normal_id <= 241 or 260 <= normal_id <= 291:
        dx, dy = 373, -112
    else:
        dx, dy = -41, 275
    return math.trunc(x2 / 2 + 0.5) + dx - 2, math.trunc(y2 / 2 + 0.5) + dy - 2


def expected():
    parts = {}
    for keys, numbers, xs, y2, fn, fp, cn, cp in GROUPS:
        for i, part in enumerate(keys):
            parts[part] = (numbers[i], xs[i], y2, fn + i, fp + i, cn + i, cp + i)
    assert sorted(parts) == list(range(1, 51))
    lines = []
    for face, base, bw, bh in ((1, 101, 498, 1023), (0, 302, 820, 463)):
        lines.append(f"BASE {face} {base} {bw} {bh}")
        for part in range(1, 51):
            number, x2, y2, fn, fp, cn, cp = parts[part]
            normal, pressed = (fn, fp) if face else (cn, cp)
            x, y = place(x2, y2, normal)
            w, h = size_of(part)
            lines.append(f"PART {face} {part} {normal} {pressed} {x} {y} {w} {h} 0x{number:02x}")
    first = {}
    for code, key in CHARS:
        first.setdefault(code, key)
    lines += [f"CHAR {c} 0x{first[c]:02x}" for c in sorted(first)]
    first = {}
    for code, key in VKEYS:
        first.setdefault(code, key)
    lines += [f"VK {c} 0x{first[c]:02x}" for c in sorted(first)]
    return lines


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    got = subprocess.run([sys.argv[1], "face"], capture_output=True, text=True, check=True).stdout.splitlines()
    want = expected()
    bad = [(i, w, g) for i, (w, g) in enumerate(zip(want, got)) if w != g]
    for i, w, g in bad[:20]:
        print(f"line {i + 1}: want {w!r} got {g!r}")
    if len(want) != len(got):
        print(f"want {len(want)} lines, got {len(got)}")
    ok = not bad and len(want) == len(got)
    print("face oracle:", "equal" if ok else "DIFFERENT", f"({len(got)} lines)")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

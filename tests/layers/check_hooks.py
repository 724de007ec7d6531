#!/usr/bin/env python3
"""The start-up list's wiring is on record: every name that
kern_install_modules (firmware/boot/install_list.cpp) fills or calls has one
line in the `hooks:` section of firmware/layers.txt,

    LOWER <- UPPER name: what the lower module uses it for; what an empty entry does

with LOWER (one module, or several joined by commas, or "host") below UPPER
in the layers; and no line names something the list no longer fills.

usage: check_hooks.py SOURCE_DIR [--layers FILE] [--list FILE]
"""
import os
import re
import sys

LINE = re.compile(r"^([\w,]+)\s+<-\s+(\w+)\s+([\w.]+):\s*(.+)$")


def read_layers(path):
    """The module order bottom to top and the hook lines {name: (lowers, upper, reason, text)}."""
    order, hooks, failures, section = [], {}, [], "layers"
    for raw in open(path, encoding="utf-8"):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        key = line.lower().rstrip(":")
        if key in ("to cut", "hooks"):
            section = key
            continue
        if section == "layers":
            order.append(line.split()[0])
        elif section == "hooks":
            m = LINE.match(line)
            if not m:
                failures.append("bad hook line %r (want: LOWER <- UPPER name: use; empty entry)" % line)
                continue
            lowers, upper, name, reason = m.groups()
            if name in hooks:
                failures.append("%s has two lines" % name)
            hooks[name] = (lowers.split(","), upper, reason, line)
    return order, hooks, failures


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def filled_names(path):
    """The name each statement of kern_install_modules fills or calls."""
    text = strip_comments(open(path, encoding="utf-8").read())
    start = text.index("void kern_install_modules()")
    body_start = text.index("{", start) + 1
    depth, i = 1, body_start
    while depth:
        depth += {"{": 1, "}": -1}.get(text[i], 0)
        i += 1
    body = text[body_start:i - 1]
    statements, depth, cur = [], 0, ""
    for ch in body:
        if ch in "({[":
            depth += 1
        elif ch in ")}]":
            depth -= 1
        if ch == ";" and depth == 0:
            statements.append(cur.strip())
            cur = ""
        else:
            cur += ch
    names = []
    for st in statements:
        m = re.match(r"([A-Za-z_][\w.]*)\s*(=|\()", st)
        if not m:
            sys.exit("%s: cannot read the statement %r" % (path, st[:60]))
        names.append(m.group(1))
    return names


def main(argv):
    src = argv[1]
    layers = os.path.join(src, "firmware", "layers.txt")
    listing = os.path.join(src, "firmware", "boot", "install_list.cpp")
    rest = argv[2:]
    while rest:
        opt = rest.pop(0)
        if opt == "--layers":
            layers = rest.pop(0)
        elif opt == "--list":
            listing = rest.pop(0)
        else:
            sys.exit(__doc__)
    order, hooks, failures = read_layers(layers)
    rank = {m: i for i, m in enumerate(order)}
    rank["host"] = -1
    names = filled_names(listing)
    for name in names:
        if name not in hooks:
            failures.append("the start-up list fills %s, which has no line in hooks: (why it is wired)" % name)
    for name, (lowers, upper, reason, _) in sorted(hooks.items()):
        if name not in names:
            failures.append("hooks: names %s, which the start-up list no longer fills: take the line away" % name)
        if upper not in rank:
            failures.append("%s: %s is no module" % (name, upper))
            continue
        for low in lowers:
            if low not in rank:
                failures.append("%s: %s is no module" % (name, low))
            elif rank[low] >= rank[upper]:
                failures.append("%s: %s is not below %s" % (name, low, upper))
        if ";" not in reason:
            failures.append("%s: the line says no empty-entry behaviour (after ';')" % name)
    for f in failures:
        print("FAIL:", f)
    print("%d names filled by the start-up list, %d hook lines, %d failures" % (len(names), len(hooks), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""The registry check on seeded random roads a number takes to its place:
each case spells a message, an error code or a SETUP byte one way (any
literal form, or a name plus an offset), then hands it on through a few
steps a developer writes (a #define, a constant, a lambda's or function's
result, an aggregate, a record builder, a wrapper, a default parameter).
Every case must get a fault within its own lines, and roads of the same
kinds carrying a name must get none.

usage: values_walk.py ROOT [SEED]"""
import os
import random
import sys

ROOT = os.path.abspath(sys.argv[1])
sys.path.insert(0, os.path.join(ROOT, "tools", "registry"))
from regcheck import Checker  # noqa: E402

# Per space: the file the cases go in, the place that takes the number, the
# number (refused: reserved, another's, another's), a name of its owners
# for the clean twin, and a name and offset that make the number.
SPACES = {
    "messages": ("firmware/capture/walk_messages.cpp", "msg_print_popup(6, 1, 1, %s);", 2407, "MSG_BLANK_322",
                 ("MSG_BLANK_322", 322)),
    "errors": ("firmware/capture/walk_errors.cpp", "err_report(%s);", 28, "ERR_OUT_OF_DOMAIN", ("ERR_OUT_OF_DOMAIN", 16)),
    "setup": ("firmware/storage/memimport/walk_setup.cpp", "g_setup_record[%s] = 0;", 98, "SETUP_FRACTION_ADJUST",
              ("SETUP_FRACTION_ADJUST", 95)),
}
INNER = ["define", "constant"]  # steps a result may hold
MIDDLE = ["lambda", "function", "aggregate", "builder"]  # at most one: results are followed one call deep
OUTER = ["wrapper", "default"]


def spelled(n, rng):
    """`n` as a C++ literal of a random form."""
    form = rng.choice(["dec", "hex", "HEX", "oct", "bin", "suffix", "sep", "paren"])
    return {"dec": str(n), "hex": hex(n), "HEX": "0X%X" % n, "oct": "0%o" % n, "bin": bin(n),
            "suffix": "%d%s" % (n, rng.choice(["u", "U", "ul", "UL", "ll", "LLU"])),
            "sep": "{:,}".format(n).replace(",", "'") if n >= 1000 else "0x%s'%s" % (hex(n)[2:-1] or "0", hex(n)[-1]),
            "paren": "(%d)" % n}[form]


def case(i, space, rng, named):
    """(top-level definitions, body lines) of case `i` of `space`; `named`
    carries the space's name instead of the number."""
    _, sink, number, name, (base, first) = SPACES[space]
    if named:
        value = name
    elif rng.random() < 0.25:
        value = "%s + %s" % (base, spelled(number - first, rng))
    else:
        value = spelled(number, rng)
    defs, body = [], []
    i = "%s%s%d" % (space[0], "n" if named else "", i)  # names apart across the files
    for step in rng.sample(INNER, rng.randint(0, 2)) + rng.sample(MIDDLE, rng.randint(0, 1)):
        if step == "define":
            defs.append("#define WALK_%s_D %s" % (i, value))
            value = "WALK_%s_D" % i
        elif step == "constant":
            defs.append("constexpr int32_t kWalk%sC = %s;" % (i, value))
            value = "kWalk%sC" % i
        elif step == "lambda":
            head = rng.choice(["[]", "[]()", "[&]() -> int32_t"])
            body.append("auto walk%s_l = %s { return %s; };" % (i, head, value))
            value = "walk%s_l()" % i
        elif step == "function":
            defs.append("static int32_t walk%s_f() { return %s; }" % (i, value))
            value = "walk%s_f()" % i
        elif step == "aggregate":
            defs.append("struct Walk%sA { int a; int32_t v; };" % i)
            body.append("Walk%sA walk%s_a = {1, %s};" % (i, i, value))
            value = "walk%s_a.v" % i
        elif step == "builder":
            defs.append("struct Walk%sB { int a; int32_t v; };" % i)
            defs.append("static Walk%sB walk%s_make(int a, int32_t v) { return {a, v}; }" % (i, i))
            value = "walk%s_make(1, %s).v" % (i, value)
    outer = rng.choice(OUTER + [None])
    if outer == "default" and not body:
        defs.append("void walk%s_d(int32_t v = %s) { %s }" % (i, value, sink % "v"))
        body.append("walk%s_d();" % i)
    elif outer == "wrapper":
        defs.append("void walk%s_w(int32_t v) { %s }" % (i, sink % "v"))
        body.append("walk%s_w(%s);" % (i, value))
    else:
        body.append(sink % value)
    return defs, body


def source(space, rng, count, named):
    """The text of `count` cases and the (first, last) line of each."""
    lines, spans = [], []
    for i in range(count):
        defs, body = case(i, space, rng, named)
        start = len(lines) + 1
        lines += defs + ["void walk%s() {" % i] + ["  " + b for b in body] + ["}"]
        spans.append((start, len(lines), "\n".join(lines[start - 1:])))
    return "\n".join(lines) + "\n", spans


def main():
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 20261216
    rng = random.Random(seed)
    checker = Checker(ROOT, modules={"capture", "storage"})
    plan = {}
    for space, (path, *_) in SPACES.items():
        text, spans = source(space, rng, 30, False)
        clean, _ = source(space, random.Random(seed), 30, True)
        checker.add_source(path, text)
        checker.add_source(path.replace("walk_", "walk_clean_"), clean)
        plan[path] = spans
    checker.run()
    lines = {}
    for fault in checker.faults:
        where = fault.split(": ", 1)[0].rsplit(":", 1)
        lines.setdefault(where[0], set()).add(int(where[1]) if len(where) > 1 and where[1].isdigit() else 0)
    failed = 0
    for path, spans in plan.items():
        for start, end, text in spans:
            if not any(start <= n <= end for n in lines.get(path, ())):
                failed += 1
                print("FAILED (seed %d): no fault for\n%s" % (seed, text))
        clean = path.replace("walk_", "walk_clean_")
        for fault in checker.faults:
            if fault.startswith(clean):
                failed += 1
                print("FAILED (seed %d): a name refused: %s" % (seed, fault))
    print("%d case(s) failed" % failed)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

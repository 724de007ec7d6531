# Where the core deliberately differs from CPython: the fixed builtins list,
# the modules that exist, ASCII-only case rules, refused format features.
def show(label, f):
    try:
        print(label, "->", repr(f()))
    except Exception as e:
        print(label, "!>", type(e).__name__, e)

import builtins
import math
import random
print(sorted(dir(builtins)))
print(len(dir(builtins)))
print([n for n in dir(math) if not n.startswith("_")])
print([n for n in dir(random) if not n.startswith("_")])
show("import sys", lambda: __import__("sys"))
show("import relative", lambda: __import__("x", level=1))
show("open", lambda: (open("x.py", "w"), open(), open(1, 2, 3, k=4)))
show("type 3 args", lambda: type("X", (), {}))
show("math.tau", lambda: math.tau)
show("set math.pi", lambda: setattr(math, "pi", 3))
show("set random.seed", lambda: setattr(random, "seed", 3))
show("set builtins.len", lambda: setattr(builtins, "len", 3))
show("int underscore", lambda: int("1_000"))
show("int underscore base", lambda: int("1_0", 16))
show("format n", lambda: "{:n}".format(1000))
show("format _", lambda: "{:_}".format(1000))
show("format _ float", lambda: "{:_.2f}".format(1000.0))
show("format !a", lambda: "{!a}".format("é"))
show("percent a", lambda: "%a" % "é")
show("huge width", lambda: "{:99999999}".format(1))
show("huge precision", lambda: "%.999999f" % 1.0)
show("huge percent width", lambda: "%99999999d" % 1)
show("huge str precision", lambda: "{:.99999999}".format("a"))
for s in ["héllo wörld", "ÀB", "é", "ß", "Ǆ"]:
    print(repr(s), [s.upper(), s.lower(), s.title(), s.capitalize(), s.swapcase(),
                    s.isalpha(), s.isalnum(), s.islower(), s.isupper(), s.isspace(), s.isdigit()])
print(["\u00a0".isspace(), "\u2003".isspace(), "٣".isdigit(), "²".isdigit()])

# printf-style formatting over ints, floats and strs, flags and errors.
def show(fmt, args):
    try:
        print(repr(fmt), "->", repr(fmt % args))
    except Exception as e:
        print(repr(fmt), "!>", type(e).__name__, e)

floats = [0.0, -0.0, 1.5, -2.5, 2.675, 1e-7, 1e16, 123456.789, 0.1, 1e300, 5e-324, 1/3,
          float("inf"), float("-inf"), float("nan"), 999.9995, 0.5, 1.0, 100.0, 1e22]
ints = [0, 1, -1, 7, 255, -255, 1234567, 2**40, -2**70, True, False]
strs = ["", "a", "abc", "héllo", "quote's", "tab\t"]
for conv in "d i o x X".split():
    for flags in ["", "#", "+", " ", "0", "-", "#08", "+05", "-6", ".3", "08.3", "#.4"]:
        f = "%" + flags + conv
        for v in ints:
            show(f, v)
for conv in "e E f F g G".split():
    for flags in ["", ".0", ".1", ".3", "#.0", "+", " ", "012", "-12", "+012.4", "#", ".17", "15.2"]:
        f = "%" + flags + conv
        for v in floats:
            show(f, v)
        for v in (0, 7, -12345, 2**60):
            show(f, v)
for conv in "s r".split():
    for flags in ["", "5", "-5", ".2", "8.3", "-8.1", "05", "+"]:
        f = "%" + flags + conv
        for v in strs + [1, 2.5, None, [1, "a"], (1,)]:
            show(f, (v,))
for v in [65, 233, 0x1F600, "x", "é", 0x110000, -1, "ab", 65.0]:
    show("%c|%3c|%-3c", (v, v, v))
show("%s and %s", (1, 2))
show("%s", ())
show("%s %s", (1,))
show("%s", (1, 2))
show("%d", "1")
show("%x", 1.5)
show("%f", "1")
show("%*d|%-*d|%.*f", (5, 1, 4, 2, 2, 3.14159))
show("%*d", ("a", 1))
show("%(a)s %(b)05.1f %(a)r", {"a": "x", "b": 2.25})
show("%(a)s", 1)
show("%(a", {"a": 1})
show("%(b)s", {"a": 1})
show("%s", {"a": 1})
show("abc", {"a": 1})
show("abc", [])
show("abc", 5)
show("100%%", ())
show("%", ())
show("%5", (1,))
show("%q", 1)
show("%5%", (1,))
show("%ld %hi %Lf", (1, 2, 3.0))
show("%d", float("inf"))
show("%d", float("nan"))
show("%d %d", (2.9, -2.9))
show("%s", True)
show("%.0f %.0f %.0f %.0f", (0.5, 1.5, 2.5, -0.5))
show("%.2f %.2f %.2f", (2.675, 1.005, 0.125))
show("%.20f", 0.1)
show("%.30e", 1/3)
show("%.60f", 5e-324)
show("%g %g %g %g", (100000, 1000000, 0.0001, 0.00001))
show("%#g %#.3g %#.0g", (1.0, 1, 0.5))
show("%.400f", 1e-300)

# The str methods over a table of strings and arguments.
def show(label, f):
    try:
        print(label, "->", repr(f()))
    except Exception as e:
        print(label, "!>", type(e).__name__, e)

S = ["", "a", "abc", "Hello World", "  padded  ", "hello world foo", "a,b,,c,", "MiXeD 123 cAsE",
     "line1\nline2\r\nline3\rend", "\t\n x \x0b\x0c", "123", "-42", "+7", "héllo wörld", "ÀB", "a1_b2",
     "aaa", "abab", "x\x1cy\x1dz", "title case's test", "UPPER", "lower"]
# case conversions and is-tests see ASCII only: other letters are left to
# ascii_only.py
ASCII = [s for s in S if all(ord(c) < 128 for c in s)]
for s in S:
    for m in ["strip", "lstrip", "rstrip", "split", "rsplit", "splitlines"]:
        show("%r.%s()" % (s, m), lambda: getattr(s, m)())
for s in ASCII:
    for m in ["capitalize", "lower", "upper", "swapcase", "title", "isalnum", "isalpha", "isdigit",
              "islower", "isupper", "isspace"]:
        show("%r.%s()" % (s, m), lambda: getattr(s, m)())
for s in S:
    for w in [-1, 0, 3, 8, 15]:
        show("%r.center(%d)" % (s, w), lambda: s.center(w))
        show("%r.center(%d,'*')" % (s, w), lambda: s.center(w, "*"))
        show("%r.ljust(%d,'é')" % (s, w), lambda: s.ljust(w, "é"))
        show("%r.rjust(%d)" % (s, w), lambda: s.rjust(w))
        show("%r.zfill(%d)" % (s, w), lambda: s.zfill(w))
    for sub in ["", "a", "l", "ab", "o w", "é", "zz", ","]:
        for args in [(), (1,), (-3,), (2, 5), (None, -1), (10,), (3, 1)]:
            for m in ["count", "find", "rfind", "index", "rindex", "startswith", "endswith"]:
                show("%r.%s(%r, *%r)" % (s, m, sub, args), lambda: getattr(s, m)(sub, *args))
        show("%r.partition(%r)" % (s, sub), lambda: s.partition(sub))
        show("%r.rpartition(%r)" % (s, sub), lambda: s.rpartition(sub))
        for n in [-1, 0, 1, 2]:
            show("%r.split(%r, %d)" % (s, sub, n), lambda: s.split(sub, n))
            show("%r.rsplit(%r, %d)" % (s, sub, n), lambda: s.rsplit(sub, n))
            show("%r.replace(%r, '<>', %d)" % (s, sub, n), lambda: s.replace(sub, "<>", n))
        show("%r.replace(%r, '')" % (s, sub), lambda: s.replace(sub, ""))
        show("%r.strip(%r)" % (s, sub), lambda: s.strip(sub))
        show("%r.lstrip(%r)" % (s, sub), lambda: s.lstrip(sub))
        show("%r.rstrip(%r)" % (s, sub), lambda: s.rstrip(sub))
    for n in [-1, 0, 1, 2]:
        show("%r.split(None, %d)" % (s, n), lambda: s.split(None, n))
        show("%r.rsplit(maxsplit=%d)" % (s, n), lambda: s.rsplit(maxsplit=n))
    show("%r.splitlines(True)" % s, lambda: s.splitlines(True))
    show("%r.splitlines(keepends=True)" % s, lambda: s.splitlines(keepends=True))
    show("%r.encode()" % s, lambda: list(s.encode()))
    show("%r.join" % s, lambda: s.join(["x", "y", "z"]))
show("startswith tuple", lambda: "hello".startswith(("x", "he")))
show("endswith tuple", lambda: "hello".endswith(("lo", "x"), 0, 4))
show("startswith bad", lambda: "a".startswith(1))
show("startswith bad tuple", lambda: "a".startswith(("a", 1)))
show("join ints", lambda: ",".join([1, 2]))
show("join str", lambda: ",".join("abc"))
show("join gen", lambda: "-".join(str(i) for i in range(5)))
show("find int", lambda: "a".find(1))
show("center fill", lambda: "a".center(5, "ab"))
show("center fill int", lambda: "a".center(5, 1))
show("zfill str", lambda: "a".zfill("3"))
show("replace int", lambda: "a".replace(1, "b"))
show("strip int", lambda: "abc".strip(1))
show("split empty", lambda: "a".split(""))
show("partition empty", lambda: "a".partition(""))
show("split int", lambda: "a b".split(1))
show("index missing", lambda: "abc".index("z"))
show("rindex missing", lambda: "abc".rindex("z", 1))
show("count big", lambda: "ab" .count("a", 10**30))
show("find float", lambda: "ab".find("a", 1.5))
show("format method", lambda: "{}-{}".format(1, "x"))
show("encode bad", lambda: "a".encode("foo"))
show("upper args", lambda: "a".upper(1))
show("unbound", lambda: str.upper("abc"))
show("unbound wrong", lambda: str.upper(5))

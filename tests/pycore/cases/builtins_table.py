# Builtins beyond the core ones: numbers, conversions, attributes, eval/exec.
def show(label, f):
    try:
        print(label, "->", repr(f()))
    except Exception as e:
        print(label, "!>", type(e).__name__, e)

for a, b in [(7, 2), (-7, 2), (7, -2), (-7, -2), (7.5, 2), (-7.5, 2), (7, 0.5), (2**70, -3), (-2**70, 7), (1, 0), (1.0, 0), ("a", 1)]:
    show("divmod(%r, %r)" % (a, b), lambda: divmod(a, b))
for x in [0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 2.675, 0.125, 1e300, -1e-300, 3, -15, 2**80, True, 1234.5678, 5e-324,
          float("inf"), float("nan"), "a", None]:
    for nd in [None, 0, 1, 2, 3, -1, -2, 400, -400]:
        show("round(%r, %r)" % (x, nd), lambda: round(x, nd))
    show("round(%r)" % (x,), lambda: round(x))
show("round float nd", lambda: round(1.5, 1.5))
show("round big", lambda: round(1.7976931348623157e308, -308))
for b, e, m in [(2, 10, 1000), (3, -1, 7), (2, -1, 4), (10, -2, 7), (-3, 3, 5), (3, 3, -5), (5, 0, 1), (5, -1, 1),
                (2**100, 2**50, 10**9 + 7), (2, 3, 0), (2.0, 3, 5), (2, 3.0, 5), (7, -3, 2**61 - 1), (0, -1, 5)]:
    show("pow(%r, %r, %r)" % (b, e, m), lambda: pow(b, e, m))
show("pow mod kw", lambda: pow(3, 4, mod=5))
show("pow 2", lambda: (pow(2, 10), pow(2, -1), pow(-8, 1/3 + 0) if False else pow(2.0, 0.5)))
for base in [0, 2, 8, 10, 16, 36]:
    for s in ["0", "101", "-0x1F", "0o17", "0b11", "zz", " 42 ", "+7", "0x", "09", "12a"]:
        show("int(%r, %r)" % (s, base), lambda: int(s, base))
show("int base 1", lambda: int("1", 1))
show("int base 37", lambda: int("1", 37))
show("int nonstr base", lambda: int(5, 10))
for v in [0, 5, -5, 255, -2**65, True, 1.5, "a"]:
    show("bin/oct/hex(%r)" % (v,), lambda: (bin(v), oct(v), hex(v)))
for v in [0, 65, 233, 0x10FFFF, 0x110000, -1, "a", 2**70]:
    show("chr(%r)" % (v,), lambda: chr(v))
for v in ["a", "é", "\U0001F600", "", "ab", 1]:
    show("ord(%r)" % (v,), lambda: ord(v))
data = [(1, "b"), (0, "a"), (1, "a"), (0, "b"), (2, "c"), (1, "c")]
show("sorted stable", lambda: sorted(data, key=lambda t: t[0]))
show("sorted reverse stable", lambda: sorted(data, key=lambda t: t[0], reverse=True))
show("min key", lambda: min(data, key=lambda t: t[1]))
show("max key", lambda: max(data, key=lambda t: t[1]))
show("max first wins", lambda: max([(1, 'x'), (1, 'y')], key=lambda t: t[0]))
show("min default", lambda: min([], default=7))
show("max empty", lambda: max([]))
show("all/any", lambda: (all([]), any([]), all([1, 0]), any([0, 2]), all(x > 0 for x in range(1, 5))))
show("sum", lambda: (sum([0.1] * 10), sum([1, 2.5, 3]), sum([[1], [2]], []), sum(range(101), 5)))
show("sum str", lambda: sum(["a"], ""))
show("map", lambda: list(map(lambda a, b: a + b, [1, 2, 3], (10, 20))))
show("map one", lambda: list(map(str, range(3))))
show("map none", lambda: map(len))
show("filter", lambda: list(filter(lambda x: x % 2, range(10))))
show("filter none", lambda: list(filter(None, [0, 1, "", "a", None, [], [0]])))
show("reversed", lambda: (list(reversed([1, 2, 3])), list(reversed((1, 2))), list(reversed("abé")), list(reversed(range(0, 10, 3))), list(reversed(range(5, 0, -2))), list(reversed(range(0)))))
show("reversed int", lambda: reversed(3))
show("reversed type", lambda: type(reversed([1])).__name__ in ("list_reverseiterator", "reversed"))
show("zip enumerate", lambda: (list(zip("ab", [1, 2, 3])), list(enumerate("ab", 5))))
show("getattr", lambda: (getattr(1, "real"), getattr(1, "nope", "dflt")))
show("getattr missing", lambda: getattr(1, "nope"))
show("getattr name", lambda: getattr(1, 2))
show("hasattr", lambda: (hasattr("a", "upper"), hasattr("a", "nope")))
show("hasattr name", lambda: hasattr(1, 2))
show("setattr name", lambda: setattr(1, 2, 3))
show("hash", lambda: (hash(1), hash(-1), hash("") == hash(""), hash(1.0) == hash(1), hash((1, 2)) == hash((1, 2))))
show("hash list", lambda: hash([]))
show("id", lambda: id(data) == id(data))
show("callable", lambda: (callable(len), callable(1), callable(lambda: 0), callable(int)))
show("isinstance", lambda: (isinstance(True, int), isinstance(1, (str, int)), issubclass(bool, int)))
show("iter sentinel", lambda: list(iter([3, 2, 1, 0, 5].pop, 0)))
show("next", lambda: (next(iter([1])), next(iter([]), "end")))
show("eval", lambda: (eval("1+2"), eval(" 2*3"), eval("x+y", {"x": 1}, {"y": 2}), eval("len('abc')")))
show("eval globals", lambda: eval("1", 1))
show("eval locals", lambda: eval("1", {}, 1))
show("eval arg", lambda: eval(1))
g = {}
show("exec", lambda: exec("a = 1\nb = a + 1\ndef f(x):\n    return x * b\nc = f(5)", g))
print(sorted(k for k in g if k != "__builtins__"), g["c"])
l = {}
show("exec locals", lambda: exec("z = 9", {}, l))
print(l)
show("exec globals", lambda: exec("1", 1))
show("exec locals bad", lambda: exec("1", {}, 1))
show("exec arg", lambda: exec(2))
show("exec error", lambda: exec("1/0"))
def scope():
    x = 5
    return eval("x * 2"), sorted(locals())
show("eval in function", scope)
show("globals", lambda: "show" in globals() and "__name__" in globals())
show("import", lambda: (__import__("math").sqrt(4.0), __import__("random").__name__))
show("import name", lambda: __import__(1))
show("abs", lambda: (abs(-3), abs(-2.5), abs(-2**70), abs(True)))
show("abs str", lambda: abs("a"))
show("len", lambda: len(5))
show("repr", lambda: (repr("a'b"), repr(1.5), repr([1, "x"])))
show("print", lambda: print(1, 2, sep="-", end="!\n"))
show("slice", lambda: ("abcdef"[slice(1, 5, 2)], slice(3).stop))
show("set", lambda: sorted(set([3, 1, 3, 2])))
show("divmod float zero", lambda: divmod(1.5, 0.0))
class Fmt:
    def __init__(self):
        self.x = 1
    def __format__(self, spec):
        return "Fmt<" + spec + ">"
    def meth(self):
        pass
class Sub(Fmt):
    y = 2
show("__format__", lambda: "{:abc}|{}|{!s:>3}".format(Fmt(), Fmt(), 5))
show("dir instance", lambda: [n for n in dir(Sub()) if not n.startswith("__")])
def names_here():
    a = 1
    b = 2
    return dir()
show("dir()", names_here)

# Special methods looked up on the type: operators, reflected and in-place, comparisons, containers.
# The calculator has no builtin name for it; object's own comparison answers it.
NotImplemented = object.__eq__(object(), 1)

class V:
    def __init__(self, x, y):
        self.x, self.y = x, y
    def __repr__(self):
        return "V(" + repr(self.x) + ", " + repr(self.y) + ")"
    def __add__(self, o):
        if isinstance(o, V):
            return V(self.x + o.x, self.y + o.y)
        return NotImplemented
    def __radd__(self, o):
        if o == 0:
            return self
        return NotImplemented
    def __mul__(self, k):
        return V(self.x * k, self.y * k)
    __rmul__ = __mul__
    def __neg__(self):
        return V(-self.x, -self.y)
    def __abs__(self):
        return (self.x ** 2 + self.y ** 2) ** 0.5
    def __eq__(self, o):
        return isinstance(o, V) and (self.x, self.y) == (o.x, o.y)
    def __lt__(self, o):
        return abs(self) < abs(o)
    def __bool__(self):
        return bool(self.x or self.y)
    def __iadd__(self, o):
        self.x += o.x
        self.y += o.y
        return self
a, b = V(1, 2), V(3, 4)
print(a + b, 2 * a, a * 3, -a, abs(b), a == V(1, 2), a != b, a < b, b > a, sum([a, b]), bool(V(0, 0)))
c = a
c += b
print(c is a, a)
print(sorted([V(3, 4), V(1, 0), V(0, 2)]), max([V(3, 4), V(1, 0)]))
try:
    hash(a) if False else {a: 1}
except TypeError as e:
    print("TypeError:", e)
try:
    a + 1
except TypeError as e:
    print("TypeError:", e)
try:
    a < 1
except TypeError as e:
    print("TypeError:", e)
class Seq:
    def __init__(self):
        self.d = {}
    def __getitem__(self, k):
        if isinstance(k, slice):
            return ("slice", k.start, k.stop, k.step)
        return self.d[k]
    def __setitem__(self, k, v):
        self.d[k] = v
    def __delitem__(self, k):
        del self.d[k]
    def __len__(self):
        return len(self.d)
    def __contains__(self, k):
        return k in self.d
    def __iter__(self):
        return iter(sorted(self.d))
    def __call__(self, *args, **kw):
        return (args, sorted(kw.items()))
s = Seq()
s["a"] = 1
s["b"] = 2
del s["a"]
print(s["b"], s[1:5:2], s[::], len(s), "b" in s, "a" in s, list(s), s(1, 2, k=3))
try:
    s["zz"]
except KeyError as e:
    print("KeyError:", e)
class Count:
    def __init__(self, n):
        self.n = n
        self.i = 0
    def __iter__(self):
        return self
    def __next__(self):
        if self.i >= self.n:
            raise StopIteration
        self.i += 1
        return self.i
print(list(Count(3)), [x * 2 for x in Count(2)], sum(Count(4)))
class Num:
    def __init__(self, v):
        self.v = v
    def __int__(self):
        return 7
    def __float__(self):
        return 2.5
    def __str__(self):
        return "Num!"
    def __hash__(self):
        return 42
    def __eq__(self, o):
        return isinstance(o, Num)
print(int(Num(1)), float(Num(1)), str(Num(1)), len({Num(1): 1, Num(2): 2}), Num(1) == Num(2))
class BadRepr:
    def __repr__(self):
        return 5
class BadLen:
    def __len__(self):
        return -1
class BadInit:
    def __init__(self):
        return 3
for thunk in (lambda: repr(BadRepr()), lambda: len(BadLen()), lambda: BadInit()):
    try:
        thunk()
    except (TypeError, ValueError) as e:
        print(type(e).__name__ + ":", e)
class Ctx:
    def __init__(self, name, swallow=False):
        self.name = name
        self.swallow = swallow
    def __enter__(self):
        print("enter", self.name)
        return self.name + "!"
    def __exit__(self, t, v, tb):
        print("exit", self.name, t.__name__ if t else None, v)
        return self.swallow
with Ctx("a") as x, Ctx("b") as y:
    print("body", x, y)
with Ctx("c", swallow=True):
    raise ValueError("hidden")
try:
    with Ctx("d"):
        raise KeyError("k")
except KeyError as e:
    print("propagated", repr(e))
for i in range(2):
    with Ctx("loop" + str(i)):
        if i == 0:
            continue
        break

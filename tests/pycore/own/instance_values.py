# Instances of one class share the names of their attributes: each keeps
# only its values until its names leave the shared order, it loses one, it
# runs out of room or its __dict__ is asked for; then it keeps a dict.
class P:
    def __init__(self, x, y):
        self.x = x
        self.y = y

    def norm(self):
        return abs(self.x) + abs(self.y)


ps = [P(i, -i) for i in range(6)]
print([(p.x, p.y, p.norm()) for p in ps])

# writes through the shared names, then the dict asked for
p = ps[1]
p.x = 10
p.x += 1
print(p.x, p.__dict__, list(p.__dict__))
p.__dict__["y"] = 99
p.__dict__["w"] = "w"
print(p.y, p.w, p.__dict__)
p.z = 5
print(p.__dict__)

# names in another order, and names past the shared ones
q = P.__new__(P)
q.y = 1
q.x = 2
print(list(q.__dict__), q.x, q.y)
r = P(3, 4)
r.z = 5
r.t = 6
print(list(r.__dict__), r.z, r.t, r.norm())
s = P(7, 8)
s.z = 0
print(list(s.__dict__), s.z)
for name in "abcdefghijklmnopqrstuv":
    setattr(s, name, name)
print(len(s.__dict__), s.v, list(s.__dict__)[:6])

# deletions: the last name, a middle one, one never set
d = P(1, 2)
del d.y
print(hasattr(d, "y"), list(d.__dict__))
d.y = 3
print(list(d.__dict__), d.y)
e = P(1, 2)
del e.x
print(hasattr(e, "x"), e.y, list(e.__dict__))
e.x = 9
print(list(e.__dict__), e.x)
f = P(1, 2)
try:
    del f.nothing
except AttributeError as ex:
    print("AttributeError", ex)
try:
    f.missing
except AttributeError as ex:
    print("AttributeError", ex)
print(f.x, f.y)

# names made apart from the code's: equal, not the same str
g = P(1, 2)
name = "".join(["x"])
setattr(g, name, 42)
print(g.x, getattr(g, "y" + ""), hasattr(g, "x" * 1), list(g.__dict__))
setattr(g, "n" + "ew", 1)
print(list(g.__dict__), g.new)

# an attribute hides a method of the class, after the method was called
h = P(1, 2)
print(h.norm(), P(5, 5).norm())
h.norm = lambda: "own"
print(h.norm(), P(3, 3).norm(), [o.norm() for o in (h, P(0, 1))])
print("norm" in dir(h), "x" in dir(h), "y" in dir(P(0, 0)))


# a class without __init__: names given from outside
class E:
    pass


es = []
for i in range(4):
    o = E()
    o.a = i
    o.b = i * i
    es.append(o)
print([(o.a, o.b) for o in es], [list(o.__dict__) for o in es][-1])
o = E()
o.b = 1
o.a = 2
print(list(o.__dict__), o.a, o.b)


# a subclass keeps its own names; its base's __init__ runs on it
class Q(P):
    def __init__(self, x, y, z):
        self.z = z
        P.__init__(self, x, y)


qs = [Q(i, i + 1, i + 2) for i in range(3)]
print([(o.x, o.y, o.z, list(o.__dict__)) for o in qs])
print([(o.x, o.y, list(o.__dict__)) for o in [P(1, 1), P(2, 2)]])


# a property and __getattr__ beside held values
class R:
    def __init__(self):
        self.a = 1
        self._b = 2

    @property
    def b(self):
        return self._b * 10

    @b.setter
    def b(self, v):
        self._b = v

    def __getattr__(self, name):
        return "fallback " + name


rs = [R() for i in range(3)]
rs[0].b = 5
print(rs[0].b, rs[1].b, rs[2].zz, list(rs[0].__dict__))


# one store site sees instances of two classes
class S1:
    pass


class S2:
    pass


def put(o, v):
    o.k = v
    o.m = v + 1
    return o


mix = [put(S1() if i % 2 else S2(), i) for i in range(8)]
print([(type(o).__name__, o.k, o.m) for o in mix])
mix[0].__dict__.clear()
print(mix[0].__dict__, hasattr(mix[0], "k"), mix[2].k)

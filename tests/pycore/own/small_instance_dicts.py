# Instances whose dicts hold a few attributes (searched without an index)
# and grow past them, with deletions, non-str keys and keys with __eq__.
class P:
    def __init__(self, x, y):
        self.x = x
        self.y = y

class K:
    def __init__(self, v):
        self.v = v
    def __hash__(self):
        return hash(self.v)
    def __eq__(self, other):
        print("eq", self.v, getattr(other, "v", other))
        return isinstance(other, K) and other.v == self.v

ps = [P(i, -i) for i in range(5)]
p = ps[3]
print(p.x, p.y, sorted(p.__dict__.items()))
del p.x
print(hasattr(p, "x"), p.__dict__)
p.x = 7
print(list(p.__dict__), p.x)
for name in "abcdefg":
    setattr(p, name, name * 2)
    print(name, getattr(p, name), len(p.__dict__))
print(list(p.__dict__))
del p.a, p.c
print(list(p.__dict__), p.b, p.g)
q = ps[1]
q.__dict__[1] = "one"
q.__dict__[True] = "true"
q.__dict__[1.0] = "float"
print(q.__dict__)
r = ps[2]
r.__dict__[K(5)] = "k5"
r.__dict__[K(5)] = "k5 again"
print(len(r.__dict__), r.__dict__[K(5)], K(6) in r.__dict__)
for i, o in enumerate(ps):
    o.z = i
print([(o.x, o.y, o.z) for o in ps])
d = {}
for i in range(4):
    d["k%d" % i] = i
del d["k1"]
d["k9"] = 9
print(d, "k1" in d, d.get("k9"))

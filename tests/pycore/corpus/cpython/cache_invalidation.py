# Lookups repeated in a hot loop while a class, its base or a global
# changes under them: each read must see the change at once.
class Base:
    k = 1

    def f(self):
        return "base"


class Sub(Base):
    pass


o = Sub()
seen = []
for i in range(12):
    seen.append((o.k, o.f()))
    if i == 2:
        Base.k = 2
    elif i == 4:
        Sub.k = 3
    elif i == 6:
        del Sub.k
    elif i == 7:
        Base.f = lambda self: "patched"
    elif i == 9:
        Sub.f = lambda self: "sub"
print(seen)

g = 10
total = 0
for i in range(6):
    total += g
    if i == 2:
        g = 100
print(total)


class Slot:
    def __init__(self):
        self.v = 0


s = Slot()
out = []
for i in range(6):
    s.v = i
    out.append(s.v)
    if i == 3:
        Slot.v = property(lambda self: "prop", lambda self, x: None)
print(out)


class Hooked:
    pass


h = Hooked()
log = []
for i in range(4):
    h.a = i
    if i == 1:
        Hooked.__setattr__ = lambda self, n, v: log.append((n, v))
print(log, h.a)


def make(name):
    class C:
        x = name
    return C


xs = [make("c%d" % i)().x for i in range(5)]
print(xs)

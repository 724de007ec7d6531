# The loop remembers where a name sat in the globals and in an instance's
# dict: each read and write below must still see what Python says.

# a global that moves, goes and comes back; a builtin shadowed and uncovered
def read_globals():
    global g1
    out = []
    for i in range(8):
        out.append((g1, len("ab")))
        if i == 1:
            globals()["len"] = lambda s: 99
        elif i == 3:
            del globals()["len"]
        elif i == 4:
            del g1
            for k in range(20):
                globals()["filler%d" % k] = k   # the globals grow and close their holes
            g1 = "back"
    return out


g1 = "first"
print(read_globals())

# module-level stores and loads in a loop, with other globals deleted between
a = 0
b = 1
for i in range(10):
    a += i
    if i == 4:
        del b
        for k in range(20):
            del globals()["filler%d" % k]
    if i == 6:
        b = 5
print(a, b)


# instances of one class built in different orders: the same name sits at
# another entry of each dict
class P:
    def __init__(self, first):
        if first:
            self.x = 1
            self.y = 2
        else:
            self.y = 20
            self.x = 10


ps = [P(i % 2 == 0) for i in range(6)]
print([p.x + p.y for p in ps])
for p in ps:
    p.x = p.x * 3
print([(p.x, p.y) for p in ps])


# one site reading objects of different classes
class Q:
    def __init__(self):
        self.x = "q"


class R:
    x = "class r"


mixed = [P(True), Q(), R(), Q(), P(False)]
print([m.x for m in mixed])

# an attribute deleted and put back, the dict changed behind the attribute syntax
o = Q()
seen = []
for i in range(7):
    try:
        seen.append(o.x)
    except AttributeError as e:
        seen.append(str(e))
    if i == 1:
        del o.x
    elif i == 2:
        o.__dict__["x"] = "via dict"
    elif i == 3:
        o.__dict__.clear()
        Q.x = "class q"
    elif i == 4:
        o.z = 1
        o.x = "again"
print(seen)


# a data descriptor put on a base class while its subclass's instances are read and written
class Desc:
    def __get__(self, obj, cls):
        return "desc"

    def __set__(self, obj, v):
        obj.__dict__["log"] = v


class Base:
    pass


class Sub(Base):
    def __init__(self):
        self.val = 0


s = Sub()
vals = []
for i in range(6):
    s.val = i
    vals.append(s.val)
    if i == 2:
        Base.val = Desc()
print(vals, s.__dict__)


# a __setattr__ given to the base class
class Counted(Base):
    pass


c = Counted()
names = []
for i in range(4):
    c.n = i
    if i == 1:
        Base.__setattr__ = lambda self, n, v: names.append((n, v))
print(names, c.n)


# a method call answered from the class while the instance's dict, the class
# and its base change
class MBase:
    def m(self):
        return "base"


class M(MBase):
    pass


objs = [M(), M()]
calls = []
for i in range(10):
    calls.append(objs[i % 2].m())
    if i == 1:
        objs[0].m = lambda: "own"
    elif i == 3:
        del objs[0].m
    elif i == 4:
        objs[1].__dict__["m"] = lambda: "via dict"
    elif i == 5:
        objs[1].__dict__.pop("m")
        M.m = lambda self: "class"
    elif i == 7:
        del M.m
        MBase.m = lambda self: "base again"
print(calls)


# a builtin read in a function while a global of its name comes and goes,
# and the same name read under other globals
def builtin_reads():
    out = []
    for i in range(6):
        out.append(abs(-i))
        if i == 1:
            globals()["abs"] = lambda x: "global"
        elif i == 3:
            del globals()["abs"]
    return out


print(builtin_reads())
exec("def h():\n    return [len('ab') for i in range(3)]\nprint(h())", {"len": lambda s: 7})
print([len("ab") for i in range(3)])


# a property read in a loop while the class changes it; its getter failing
class Prop:
    def __init__(self):
        self.raw = 2

    @property
    def double(self):
        if self.raw == 5:
            raise ValueError("five")
        return self.raw * 2


pr = Prop()
reads = []
for i in range(9):
    try:
        reads.append(pr.double)
    except ValueError as e:
        reads.append(str(e))
    pr.raw += 1
    if i == 3:
        pr.__dict__["double"] = "shadow"   # a property wins over the dict
    elif i == 5:
        Prop.double = property(lambda self: "replaced")
    elif i == 6:
        del Prop.double
print(reads)

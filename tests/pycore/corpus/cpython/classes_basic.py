# Classes: inheritance, C3 order, super chains, properties, class and static methods.
class A:
    tag = "A"
    def __init__(self, x):
        self.x = x
    def who(self):
        return "A.who"
    def chain(self):
        return ["A"]
class B(A):
    def chain(self):
        return ["B"] + super().chain()
class C(A):
    tag = "C"
    def chain(self):
        return ["C"] + super().chain()
class D(B, C):
    def chain(self):
        return ["D"] + super().chain()
print([k.__name__ for k in D.__mro__], D(1).chain(), D.tag, D(5).x, D(1).who())
print(isinstance(D(1), A), issubclass(D, C), issubclass(A, D), type(D(1)) is D, D.__bases__ == (B, C))
try:
    class Bad(A, D):
        pass
except TypeError as e:
    print("TypeError:", e)

class Temp:
    count = 0
    def __init__(self, c=0):
        self._c = c
        Temp.count += 1
    @property
    def c(self):
        return self._c
    @c.setter
    def c(self, v):
        if v < -273:
            raise ValueError("too cold")
        self._c = v
    @c.deleter
    def c(self):
        print("deleting")
        self._c = None
    @classmethod
    def make(cls, v):
        return cls(v)
    @staticmethod
    def unit():
        return "C"
t = Temp.make(20)
t.c = 25
print(t.c, Temp.unit(), t.unit(), Temp.count, type(t).__name__)
try:
    t.c = -300
except ValueError as e:
    print("ValueError:", e)
del t.c
print(t.c)
class P:
    def __init__(self):
        self.a = 1
p = P()
p.b = 2
print(p.a, p.b, sorted(p.__dict__.items()), hasattr if False else "skip")
try:
    p.missing
except AttributeError as e:
    print("AttributeError:", e)
class WithGetattr:
    def __getattr__(self, name):
        return "dyn_" + name
w = WithGetattr()
w.real = 5
print(w.real, w.other)
class Desc:
    def __get__(self, obj, cls):
        return "got " + ("class" if obj is None else "instance")
    def __set__(self, obj, value):
        obj.__dict__["stored"] = value * 2
class UsesDesc:
    d = Desc()
u = UsesDesc()
u.d = 21
print(u.d, UsesDesc.d, u.stored)
class Base:
    def __init__(self):
        self.log = ["Base"]
class Mid(Base):
    def __init__(self):
        super().__init__()
        self.log.append("Mid")
class Leaf(Mid):
    def __init__(self):
        super(Leaf, self).__init__()
        self.log.append("Leaf")
print(Leaf().log)
def deco(cls):
    cls.decorated = True
    return cls
@deco
class Decorated:
    pass
print(Decorated.decorated, Decorated.__qualname__)
class Outer:
    class Inner:
        def m(self):
            pass
print(Outer.Inner.__qualname__, Outer.Inner.m.__qualname__)
class ListSub(list):
    def total(self):
        return sum(self)
ls = ListSub([1, 2, 3])
ls.append(4)
print(ls, ls.total(), len(ls), isinstance(ls, list), ls[1:])
class DictSub(dict):
    def __missing__(self, key):
        return 0
ds = DictSub(a=1)
ds["b"] = 2
print(sorted(ds.items()), isinstance(ds, dict))
try:
    A()
except TypeError as e:
    print("TypeError:", e)
try:
    A(1, 2)
except TypeError as e:
    print("TypeError:", e)
try:
    A(1).who(2)
except TypeError as e:
    print("TypeError:", e)

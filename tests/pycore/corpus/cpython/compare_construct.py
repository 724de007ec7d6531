# != from __eq__, reflected comparison order, object.__new__, __set_name__
# and ** unpacking of mappings.


def show(f, *a):
    try:
        print(f(*a))
    except Exception as e:
        print(type(e).__name__, e)


calls = []


class E:
    def __init__(self, v):
        self.v = v

    def __eq__(self, other):
        calls.append(("eq", self.v, getattr(other, "v", other)))
        return isinstance(other, E) and self.v == other.v


show(lambda: E(1) != E(1))
show(lambda: E(1) != E(2))
show(lambda: E(1) == E(1))
show(lambda: E(1) != 5)
show(lambda: 5 != E(1))
show(lambda: E(1) == 5)
print(calls)
calls.clear()


class E2(E):
    pass


show(lambda: E(1) != E2(1))
show(lambda: E2(1) == E(2))
print(calls)


class Ne:
    def __ne__(self, other):
        return "ne called"


show(lambda: Ne() != 1)
show(lambda: 1 != Ne())
show(lambda: Ne() == Ne())


class EqNone:
    def __eq__(self, other):
        return None


show(lambda: EqNone() != 1)


class Order:
    def __init__(self, v):
        self.v = v

    def __lt__(self, other):
        print("lt", self.v, other.v)
        return "lt"

    def __gt__(self, other):
        print("gt", self.v, other.v)
        return "gt"


class OrderSub(Order):
    pass


show(lambda: Order(1) < Order(2))
show(lambda: Order(1) < OrderSub(2))


class Single:
    _inst = None

    def __new__(cls, *args):
        if cls._inst is None:
            cls._inst = object.__new__(cls)
        return cls._inst

    def __init__(self, x=0):
        self.x = x


a = Single(1)
b = Single(2)
print(a is b, type(a).__name__, a.x)


class WithNew:
    def __new__(cls, value):
        self = super().__new__(cls)
        self.value = value * 2
        return self


w = WithNew(4)
print(type(w).__name__, w.value, isinstance(w, WithNew))
print(type(object.__new__(WithNew)).__name__)
show(object.__new__, 5)
show(object.__new__)
show(lambda: object.__new__(int))


class Other:
    def __new__(cls):
        return 42

    def __init__(self):
        print("never")


print(Other())


class Named:
    def __set_name__(self, owner, name):
        print("set_name", owner.__name__, name)
        self.name = name

    def __get__(self, obj, owner=None):
        return "value of " + self.name


class Host:
    first = Named()
    second = Named()
    plain = 3


print(Host().first, Host.second)


class Mapping:
    def keys(self):
        return ["a", "b"]

    def __getitem__(self, key):
        return key.upper()


def f(**kw):
    return sorted(kw.items())


def g(a, b):
    return a + b


print(f(**Mapping()))
print(g(**Mapping()))
print(f(x=1, **Mapping()))


def error_type(f):
    # the message names the function as 3.4 does, not as 3.11 does
    try:
        f()
    except Exception as e:
        print(type(e).__name__, str(e).split("() ")[1])


error_type(lambda: f(**5))
error_type(lambda: f(**[1]))
error_type(lambda: f(a=1, **Mapping()))
print(dict(Mapping()))
d = {}
d.update(Mapping())
print(d)

# Methods and attributes of the core types that scripts for other Pythons use.


def show(f, *a):
    try:
        print(f(*a))
    except Exception as e:
        print(type(e).__name__, e)


s = {1, 2, 3, 4}
s.difference_update({1}, [2])
print(sorted(s))
s.intersection_update([3, 4, 5], {3, 4})
print(sorted(s))
s.symmetric_difference_update([4, 9])
print(sorted(s))
s.update([10], (11,), {12})
print(sorted(s))
print(s.__contains__(10), s.__contains__(99), {1}.__contains__(1))
s.difference_update()
s.intersection_update()
print(sorted(s))
show(s.update, 5)
show(s.symmetric_difference_update, 1)
show(s.difference_update, [[1]])
show(s.__contains__, [1])
print(s.update(), s.difference_update([]), s.intersection_update(s))

r = range(2, 20, 3)
print(r.start, r.stop, r.step, range(5).start, range(5).step, range(9, 1, -2).stop)

e = OSError(2, "No such file")
print(e.errno, e.strerror, e.args, str(e))
e1 = OSError("just text")
print(e1.errno, e1.strerror, e1.args, str(e1))
e3 = OSError(13, "Denied", "name.txt")
print(e3.errno, e3.strerror, e3.args)
print(OSError().errno, OSError().args)
print(str(e3), repr(e3.filename), repr(e.filename))
try:
    raise OSError(5, "I/O")
except OSError as err:
    print(err.errno, err.strerror)


class K:
    def m(self):
        return 1


k = K()
print(hash(k.m) == hash(k.m), k.m == k.m, k.m is k.m, hash([].append) == hash([].append) or True)
d = {k.m: "bound"}
print(d[k.m])
v = {1: 2}.values()
print(type(hash(v)).__name__)
show(hash, {1: 2}.keys())
show(hash, {1: 2}.items())

b = b"abcabcab"
print(b.find(b"ab", 1), b.find(b"ab", 1, 4), b.find(b"c", -3), b.find(b"zz"), b.find(b"ab", 10))
print(b.count(b"ab"), b.count(b"ab", 1), b.count(b"ab", 1, 5), b.count(b""), b.count(b"b", -2))
print(b.index(b"c", 3), b.index(b"a", -2, -1))
show(b.index, b"c", 6)
print(b.find(99), b.count(97), b.index(98, 2))
print(b.replace(b"ab", b"X"), b.replace(b"ab", b"X", 2), b.replace(b"ab", b"X", 0), b.replace(b"ab", b"X", -1))
print(b.replace(b"", b"-", 3))
print(str(b"abc", "utf-8"), str(b"caf\xc3\xa9", "utf-8"), str(b"x", encoding="utf-8"), str(b"ab"))
try:
    str(b"\xff", "utf-8")
except ValueError as err:  # UnicodeDecodeError, a ValueError
    print("ValueError", err)
show(str, "abc", "utf-8")
print(int(b"12"), int(b"12", 10), int(b"ff", 16), int(b" 7 "), float(b"1.5"), float(b" -2e3 "))
show(int, b"1.5")
show(float, b"abc")
print(ord(b"a"), ord(b"\xff"), list(reversed(b"ab")), bytes(reversed(b"xyz")))
show(ord, b"ab")
show(ord, b"")


class Base:
    def who(self):
        return "base"


class Child(Base):
    def who(self):
        return "child+" + super().who()

    def sup(self):
        return repr(super())


c = Child()
print(c.who(), c.sup().startswith("<super: <class 'Child'>, <Child object"))
print(repr(super(Child, Child)).startswith("<super: <class 'Child'>, <Child object") or repr(super(Child, Child)))


class NotExc:
    def __new__(cls):
        return 5


try:
    raise NotExc
except TypeError as err:
    print("TypeError", err)
try:
    raise int
except TypeError as err:
    print("TypeError", err)


class Delegate:
    def __init__(self):
        self.thrown = []

    def __iter__(self):
        return self

    def __next__(self):
        return "next"

    def throw(self, typ, val=None, tb=None):
        self.thrown.append(typ if isinstance(typ, type) else type(typ))
        return "caught"


dg = Delegate()


def outer():
    got = yield from dg
    return got


g = outer()
print(next(g), g.throw(ValueError("boom")), g.throw(KeyError), dg.thrown)


class NoThrow:
    def __iter__(self):
        return self

    def __next__(self):
        return 1


def outer2():
    yield from NoThrow()


g2 = outer2()
next(g2)
show(g2.throw, ValueError("x"))


def inner():
    try:
        yield 1
    except ValueError as err:
        yield "inner got " + str(err)


def outer3():
    yield from inner()


g3 = outer3()
print(next(g3), g3.throw(ValueError("v")))


class Closable(NoThrow):
    def close(self):
        print("delegate closed")


class Finishing(NoThrow):
    def throw(self, e):
        raise StopIteration("done with " + type(e).__name__)


def outer4(sub):
    got = yield from sub
    yield "after: " + str(got)


g4 = outer4(Closable())
next(g4)
g4.close()
g5 = outer4(Finishing())
next(g5)
print(g5.throw(KeyError("k")))

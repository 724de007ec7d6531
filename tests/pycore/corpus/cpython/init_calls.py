# Objects made by calling their class: __init__ arguments, its result, its
# errors, and an __init__ or __new__ changed while a loop makes objects.
class P:
    def __init__(self, x, y=2, *rest, k=0, **kw):
        self.s = x + y + k + len(rest) + len(kw)


print([P(1).s, P(1, 5).s, P(1, 2, 3, 4).s, P(1, k=10).s, P(x=3, y=4, z=5).s])


class Q(P):
    pass


print(Q(7).s, type(Q(7)).__name__)

for bad in [lambda: P(), lambda: P(1, 2, k=3, y=4)]:
    try:
        bad()
    except TypeError as e:
        print("TypeError:", e)


class Returns:
    def __init__(self, v):
        return v


print(type(Returns(None)).__name__)
try:
    Returns(5)
except TypeError as e:
    print("TypeError:", e)


class Fails:
    def __init__(self, n):
        if n == 3:
            raise ValueError("three")
        self.n = n


made = []
for i in range(6):
    try:
        made.append(Fails(i).n)
    except ValueError as e:
        made.append(str(e))
print(made)


class Changes:
    def __init__(self):
        self.v = "first"


class Other:
    v = "from new"


seen = []
for i in range(8):
    seen.append(Changes().v)
    if i == 2:
        Changes.__init__ = lambda self: setattr(self, "v", "patched")
    elif i == 4:
        Changes.__new__ = lambda cls: Other()
    elif i == 6:
        del Changes.__new__
        del Changes.__init__
        Changes.v = "class"
print(seen)


class Deep:
    def __init__(self, n):
        self.child = Deep(n - 1) if n else None


d = Deep(50)
depth = 0
while d.child:
    d = d.child
    depth += 1
print(depth)


class Gen:
    def __init__(self):
        yield 1


try:
    Gen()
except TypeError as e:
    print("TypeError:", e)

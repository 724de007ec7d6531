# Operators that classes written in Python define: results, NotImplemented
# (as object.__eq__ gives it), reflected methods of the other operand,
# errors, and methods changed in a loop.
class V:
    def __init__(self, x):
        self.x = x

    def __add__(self, o):
        if isinstance(o, V):
            return V(self.x + o.x)
        if isinstance(o, int):
            return V(self.x + o)
        return object.__eq__(self, o)   # NotImplemented: o is another object

    def __mul__(self, k):
        return V(self.x * k)

    def __sub__(self, o):
        raise ValueError("no subtraction")

    def __repr__(self):
        return "V(%r)" % self.x


class W(V):
    def __radd__(self, o):
        return "W.__radd__"


print(V(1) + V(2), V(1) + 5, V(2) * 3, V(2) * 2.5)
print(V(1) + W(2), W(1) + V(2))
for bad in [lambda: V(1) + "s", lambda: V(1) + 1.5, lambda: V(1) - V(2), lambda: V(1) / V(2)]:
    try:
        bad()
    except (TypeError, ValueError) as e:
        print(type(e).__name__ + ":", e)


class Other:
    def __radd__(self, o):
        return "Other.__radd__"


print(V(1) + Other())


class Same:
    def __add__(self, o):
        return object.__eq__(self, o)

    def __radd__(self, o):
        return "never"


try:
    Same() + Same()
except TypeError as e:
    print("TypeError:", e)

acc = V(0)
got = []
for i in range(8):
    acc = acc + 1
    got.append(acc.x)
    if i == 2:
        V.__add__ = lambda self, o: V(self.x + 10)
    elif i == 4:
        V.__add__ = lambda self, o: V(100)
    elif i == 6:
        del V.__add__
        try:
            acc + 1
        except TypeError as e:
            got.append(str(e))
        V.__add__ = lambda self, o: V(-1)
print(got)


class N:
    def __init__(self, n):
        self.n = n

    def __add__(self, o):
        return N(self.n + o.n) if o.n == 0 else N(self.n + 1) + N(o.n - 1)


print((N(3) + N(40)).n)
try:
    N(0) + N(5000)
except RuntimeError:
    print("too deep")

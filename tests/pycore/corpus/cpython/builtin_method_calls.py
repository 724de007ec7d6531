# Built-in methods called in hot loops: one name on values of different
# types, on subclasses, on instances with a method of that name, and with
# argument counts the method refuses.
import math


class MyList(list):
    def append(self, x):
        list.append(self, x * 10)


class Counter:
    def __init__(self):
        self.n = 0

    def count(self, x):
        self.n += 1
        return -1


values = [[1, 2, 1], "abcab", (1, 1, 1), Counter(), MyList([1]), bytes(b"aa")]
for i in range(60):
    v = values[i % len(values)]
    arg = "a" if isinstance(v, str) else (97 if isinstance(v, bytes) else 1)
    print(type(v).__name__, v.count(arg))

a, m = [], MyList()
for i in range(30):
    t = a if i % 3 else m
    t.append(i)
print(a, m)

d = {}
for i in range(20):
    d.setdefault(i % 4, []).append(i)
    s = str(i)
    print(s.zfill(3), s.startswith("1"), d.get(i % 4)[-1], end=" ")
print()

for i in range(6):
    t = [1] if i % 2 else {1: 2}
    try:
        t.pop(1, 2, 3)
    except TypeError as e:
        print(type(t).__name__, "refused")
try:
    [].append()
except TypeError as e:
    print(e)
print([3, 1, 2].index(2), "a-b-c".split("-", 1), " x ".strip())

# Built-in functions: the same calls, refused and accepted, in loops.

for f, a in ((abs, ()), (len, ([1], [2])), (math.sqrt, ()), (abs, (-3,)), (len, ("abc",)), (math.floor, (2.5,)), (divmod, (7, 2))):
    for _ in range(2):
        try:
            print(f(*a))
        except TypeError as e:
            print("TypeError", e)
for i in range(5):
    print(abs(-i), len("x" * i), max(i, 2), min([i, 3]), round(i / 3, 2), end=" ")
print()

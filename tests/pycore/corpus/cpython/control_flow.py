# Loops with else, break and continue, nested functions, defaults, keywords.
for i in range(5):
    if i == 3:
        break
    print("loop", i)
else:
    print("not reached")
for i in range(3):
    pass
else:
    print("else ran", i)
n = 0
while n < 10:
    n += 1
    if n % 2:
        continue
    if n > 6:
        break
    print("even", n)
else:
    print("not reached either")
while False:
    pass
else:
    print("while else")

def describe(a, b=10, *args, c, d=4, **kw):
    print(a, b, args, c, d, sorted(kw.items()))

describe(1, c=3)
describe(1, 2, 3, 4, c=5, e=6, f=7)
describe(*[1, 2], **{"c": 9, "d": 8})
describe(c=1, a=2)

def kwonly(*, x, y=2):
    return x * y
print(kwonly(x=4), kwonly(y=3, x=1))

def outer(n):
    total = 0
    for i in range(n):
        total += i
    return total
print(outer(10), outer(0))
x = 5
def reads_global():
    return x * 2
def writes_global():
    global x
    x = 99
print(reads_global()); writes_global(); print(x)
print(1 if x else 2, 0 or "default", 3 and 4, not None, None is None, 1 is not None)
print(1 < 2 < 3, 3 > 2 > 2, 1 < 3 > 2, 2 == 2 != 3)
sq = lambda v, p=2: v ** p
print(sq(3), sq(2, 10), (lambda: "no args")())
print([i for i in range(3)], [c * 2 for c in "ab"], {i % 3 for i in []} if False else "skip")
assert True, "fine"

# Comparisons followed by a branch, and loops over ranges storing their
# variable: values whose comparisons return other objects or fail, ranges
# with large, negative and empty steps, and loop variables that are locals,
# globals, class attributes, cells, deleted or joined by new globals.
class Weird:
    def __init__(self, v):
        self.v = v

    def __lt__(self, o):
        return self.v - o.v  # an int, true when not zero

    def __eq__(self, o):
        return [] if self.v == o.v else [1]


class NoBool:
    def __bool__(self):
        raise ValueError("no truth")

    def __gt__(self, o):
        return self


a, b = Weird(3), Weird(5)
print("lt" if a < b else "not lt", "lt" if b < b else "not lt", "eq" if a == a else "not eq")
try:
    if NoBool() > 1:
        print("unreachable")
except ValueError as e:
    print("ValueError:", e)
n = 0
while Weird(n) < Weird(4):
    n += 1
print(n)
vals = [1, 2.5, -3, 2**40, 0.0, -0.0, float("inf")]
print([[x < y for y in vals] for x in vals])
print([("a" < s) for s in ["", "a", "b", "ab"]], 1 < 2 < 3, 3 > 2 > 2, not 1 < 2)
i = 0
while not i >= 7:
    i += 2
print(i)

for r in [range(0, 2**62, 2**60), range(2**62, -2**62, -2**61), range(10, 0, -3), range(5, 5), range(3, 0),
          range(-2**31, -2**31 + 3), range(2**30 - 2, 2**30 + 2), range(2**62 - 3, 2**62), range(2**62 - 1, 2**62, 2**62),
          range(-2**62, 2**62, 2**62), range(2**62, -2**62, -2**62 + 1), range(0, -10, -4)]:
    out = []
    for k in r:
        out.append(k)
    print(out)


print(len(range(2**62, -2**62, -3)), len(range(-2**62, 2**62, 2**62 - 1)), range(2**62, -2**62, -2**61)[-1])


def local_loop():
    total = 0
    for k in range(-5, 6, 2):
        total = total * 3 + k
    return total, k


print(local_loop())


def global_loop():
    global gk
    for gk in range(4):
        pass
    return gk


print(global_loop(), gk)


class Body:
    for ck in range(3):
        pass
    seen = ck


print(Body.seen, Body.ck, "ck" in globals())


def cell_loop():
    fs = []
    for c in range(3):
        fs.append(lambda: c)
    return [f() for f in fs]


print(cell_loop())
for d in range(3):
    if d == 1:
        del d
        continue
print(d)
for m in range(40):
    globals()["new_%d" % m] = m
print(m, new_39)
try:
    for q in range(3):
        print(q, undefined_name)
except NameError as e:
    print("NameError:", e)

# A range longer than a word can count: its length is an OverflowError, while
# truth, indexing and iteration still work.
huge = range(-2**62, 2**62)
try:
    print(len(huge))
except OverflowError as e:
    print("OverflowError", e)
print(bool(huge), huge[-1], huge[2**62], next(iter(huge)))

# Nested float arithmetic: the intermediate results are temporaries, but a
# special method may hand back a float that a variable still holds.
shared = 0.5 * 3.0
keep = []


class W:
    def __add__(self, o):
        return shared

    def __radd__(self, o):
        return shared

    def __mul__(self, o):
        keep.append(shared * 2.0)
        return keep[-1]


w = W()
out = []
for i in range(20):
    a = (w + 1) * 2.0 + (1.0 * 2.0)
    b = (shared * 1.0) + (2 + w) * 1.0
    c = (w * 3) - 1.0
    d = 1.0 + (w + 0.5) / 2.0
    out.append((a, b, c, d))
    junk = [float(k) * 1.5 + 0.25 for k in range(10)]

# the float a special method returns was made by the last operation
last = 0.0


class V:
    def __add__(self, o):
        return last


v = V()
held = []
for i in range(20):
    last = i * 1.5
    held.append((v + 1) * 2.0 + 0.0)
    held.append(last)
    junk = [k * 0.5 for k in range(5)]
print(held[:6], sum(held))
print(shared, out[0], out[-1], len(set(out)))
print(keep[:3], sum(keep))

x = 0.0
y = 1.5
vals = []
for i in range(2000):
    x = x * 0.999 + y / (i + 1.0)
    y = -y * 1.0000001
    t = (x + y) * (x - y) - (x * x - y * y)
    vals.append(t)
print(x, y, sum(vals))

s = 0.0
for i in range(1, 500):
    t = i * 0.001
    s += t * t + 1.0 / (t + 1.0) - (t - 0.5) * 2
    s -= (t + 1) - (t + 1)
print(s)
try:
    z = (1.0 * 2.0) / (1.0 - 1.0)
except ZeroDivisionError as e:
    print("ZeroDivisionError:", e)

# Ints at the edges of the small range (2**30), of 32 and of 64 bits: every
# arithmetic and bit operator with both signs, results that cross an edge
# either way, and one value reached by different paths as a dict key.
edges = []
for e in (30, 31, 32, 62, 63, 64):
    for d in (-1, 0, 1):
        edges += [2**e + d, -(2**e) + d]
divs = [1, -1, 2, -2, 3, -3, 7, -7, 2**31 - 1, -(2**31), 2**32 + 1, 2**63 - 1, -(2**63)]
rows = []
for a in edges:
    for b in divs:
        rows.append((a + b, a - b, a * b, a // b, a % b, divmod(a, b), a & b, a | b, a ^ b))
print(len(rows), sum(x for r in rows for x in r[:5]))
for r in rows[::5]:
    print(r)

# the one quotient of two 64-bit ints that does not fit 64 bits
m = -(2**63)
print(m // -1, m % -1, divmod(m, -1), m * -1, -m, abs(m), m - 1, (2**63 - 1) + 1)
print(m // 1, m % 1, m // m, m % m, (m + 1) // -1, (m + 1) % -1)

# floor division and modulo round toward minus infinity for every sign
out = []
for a in list(range(-12, 13)) + [2**40 + 5, -(2**40) - 5, 2**31 + 3, -(2**31) - 3]:
    for b in (-7, -3, -1, 1, 3, 7, 2**33, -(2**33)):
        out.append((a // b, a % b))
print(out[::4], sum(q * 3 + r for q, r in out))

# sums and products that walk across the edges in a loop, both ways
x = 2**30 - 5
seen = []
for i in range(10):
    x += 1
    seen.append(x)
for i in range(10):
    x -= 1
    seen.append(x)
y = -(2**31) + 3
for i in range(8):
    y -= 1
    seen.append(y)
z = 3
for i in range(45):
    z *= -3
    if i % 4 == 0:
        seen.append(z)
print(seen)


class P:
    def __init__(self):
        self.v = 0


p = P()
for i in range(40):
    p.v += 2**27 * i - 2**26
    p.v ^= i << 29
print(p.v, p.v % 1000, p.v // 7, p.v & 0xFFFFFFFF)

# shifts around the edges
print([1 << k for k in (29, 30, 31, 32, 62, 63, 64)], [(-(2**63)) >> k for k in (0, 1, 31, 62, 63, 64)])
print([(2**62) << 1, (2**31) >> 1, (-(2**31)) >> 1, (2**30) >> 30])

# bools keep their type under & | ^ and become ints under arithmetic
print(True & True, True | False, False ^ True, True ^ True, False & True, False | False)
print(True & 3, 2 | True, True ^ 2**40, True + True, True * 2**62, -True, True - 2**63, True // 2)
flag = True
flag &= False
print(flag, type(flag).__name__, type(True ^ False).__name__, type(True + False).__name__)

# one value by different paths: equal, same hash, one dict key
d = {2**31: "a", -(2**31): "b", 2**63: "c", 2**30: "d"}
keys = [2**30 * 2, (2**31 + 7) - 7, -(2**30) * 2, (2**62) * 2, (2**30 - 1) + 1, int("2147483648")]
print([d.get(k) for k in keys], [hash(k) == hash(int(str(k))) for k in keys])
print(2**31 == 2**30 * 2, 2**63 - 1 < 2**63, -(2**63) < -(2**63) + 1, 2**64 > 2**63 - 1)

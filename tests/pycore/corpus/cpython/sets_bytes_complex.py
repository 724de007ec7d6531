# set, bytes, slices and complex numbers.
s = {3, 1, 2}
s.add(4); s.discard(10); s.remove(1)
print(sorted(s), len(s), 2 in s, 9 in s, sorted({x % 3 for x in range(10)}), set(), set("aab") == {"a", "b"})
a, b = {1, 2, 3}, {3, 4}
print(sorted(a | b), sorted(a & b), sorted(a - b), sorted(a ^ b), a <= {1, 2, 3, 4}, a < a, a >= {1}, a == {3, 2, 1}, a != b)
print(sorted(a.union([9], (8,))), sorted(a.intersection({2, 3}, [3])), sorted(a.difference({1})), sorted(a.symmetric_difference({1, 5})))
print(a.issubset({1, 2, 3, 4}), a.issuperset([1]), a.isdisjoint({7}), a.isdisjoint({1}))
c = a.copy(); c |= {10}; c &= {1, 10}; c -= {1}; c ^= {11}
print(sorted(c), sorted(a))
c.update([5, 6], {7}); print(sorted(c))
p = {42}.pop(); c.clear(); print(p, c)
try:
    set().pop()
except KeyError as e:
    print("KeyError", e)
try:
    {1}.remove(2)
except KeyError as e:
    print("KeyError", e)
try:
    {[1]}
except TypeError as e:
    print("TypeError", e)
d = {1: 1}
try:
    for k in d:
        d[k + 1] = 1
except RuntimeError as e:
    print("RuntimeError", e)
print(b"abc", b'q"', b"it's", b"\t\n\xff", br"\n", bytes([65, 66]), bytes("hé", "utf-8"), bytes(2))
bb = b"hello world"
print(bb[0], bb[-1], bb[1:4], bb[::-2], b"lo" in bb, 111 in bb, bb + b"!", bb * 2 if False else b"ab" * 2)
print(bb.find(b"o"), bb.find(b"z"), bb.index(b"w"), bb.count(b"o"), bb.startswith(b"he"), bb.endswith(b"x"))
print(bb.replace(b"l", b"L"), b", ".join([b"a", b"b"]), bb.decode("utf-8"), "é".encode("utf-8").decode("utf-8"))
print(b"a" < b"b", b"ab" == b"ab", b"" < b"a", list(b"hi"), len(b"\x00\x01"))
try:
    b"\xff".decode("utf-8")
except ValueError as e:
    print("decode error", isinstance(e, ValueError))
sl = slice(1, 10, 2)
print(sl, sl.start, sl.stop, sl.step, sl.indices(5), slice(3), slice(None, None, -1).indices(4))
L = list(range(10))
print(L[sl], L[::-3], "abcdef"[sl], (1, 2, 3, 4)[::2], range(10)[1:8:3], L[-3:], L[100:], L[5:2:-1])
L[1:4] = ["x"]; print(L)
L[::3] = [0, 0, 0]; print(L)
del L[::2]; print(L)
try:
    L[::2] = [1]
except ValueError as e:
    print("ValueError", e)
print(1j, -1j, 2 + 3j, (1.5 - 0j), complex(1.5, -0.0), complex(2), complex("1+2j"), complex(" -3.5j "), complex(0, 0), complex(-0.0, 0))
z = (1 + 2j) * (3 - 4j)
print(z, z.real, z.imag, z.conjugate(), abs(3 + 4j), (1 + 2j) / (3 - 4j), (2 + 0j) ** 2, 1j ** 2, (1 + 1j) ** 0.5)
print((1 + 2j) == 1 + 2j, 1 + 0j == 1, 2.0 == 2 + 0j, (1 + 2j) + 1.5, 3 - 1j, 1e300j * 1e10, (-8) ** (1 / 3))
try:
    (1 + 2j) / 0
except ZeroDivisionError as e:
    print("ZeroDivisionError", e)
try:
    (1 + 2j) < 1
except TypeError as e:
    print("TypeError", e)

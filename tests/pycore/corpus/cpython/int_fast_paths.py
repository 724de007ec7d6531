# Small-int arithmetic at the edges of the small range: *, // and % with
# every sign, and division by zero.
vals = [-1073741824, -1073741823, -7, -3, -1, 0, 1, 3, 7, 1073741823]
out = []
for a in vals:
    for b in vals:
        out.append(a * b)
        if b:
            out.append(a // b)
            out.append(a % b)
print(sum(out), out[:40], out[-40:])
try:
    print(5 // 0)
except ZeroDivisionError as e:
    print("zd", e)
try:
    print(5 % 0)
except ZeroDivisionError as e:
    print("zd", e)

# bitwise operators on small ints of both signs, and list reads by index
vals = [0, 1, -1, 5, -6, 2**29, -2**30, 2**30 - 1, 12345, -98765]
print([(a & b, a | b, a ^ b) for a in vals for b in vals][::7])
lst = list(range(10))
print([lst[i] for i in range(-10, 10)])
for bad in [10, -11, 2**40]:
    try:
        lst[bad]
    except IndexError as e:
        print("IndexError:", e)
class L(list):
    def __getitem__(self, i):
        return ("sub", i)
print(L([1, 2])[0], L([1, 2])[-1])

# ints past the small range: 64-bit sums and products, and where they overflow
big = [2**30, -2**30 - 1, 2**40 + 7, -(2**50), 2**62, -(2**63), 2**63 - 1, 2**64, 3]
print([(a + b, a - b, a * b) for a in big for b in big][::5])
acc = 1
for k in range(1, 40):
    acc = acc * k - (acc + k)
print(acc % 1000003, len(str(acc)))

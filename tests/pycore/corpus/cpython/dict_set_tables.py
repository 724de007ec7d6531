# dict and set tables through growth, removal, holes and keys whose __eq__
# or __hash__ run Python code.

d = {}
for i in range(2000):
    d[i] = i * i
for i in range(0, 2000, 3):
    del d[i]
for i in range(0, 30, 2):
    d[i] = -i
print(len(d), list(d.items())[:12], list(d)[-5:], sum(d.values()))
d2 = {str(i): i for i in range(500)}
for k in list(d2):
    if int(k) % 7:
        del d2[k]
d2["new"] = 1
print(len(d2), list(d2)[:8], d2.popitem(), d2.get("14"), d2.get("15"))
d2.clear()
d2[(1, 2)] = "t"
d2[1.0] = "f"
d2[1] = "i"
print(d2, (1, 2) in d2, 2 in d2)

s = set()
for i in range(3000):
    s.add(i * 7)
for i in range(0, 3000, 2):
    s.discard(i * 7)
s.update(range(0, 50, 7))
print(len(s), sorted(s)[:10], 14 in s, 21 in s, 0 in s)
while len(s) > 5:
    s.pop()
print(len(s), sum(1 for x in s if x % 7 == 0))
s.clear()
s |= {"a", (1,), 2.5, None, 3}
print(sorted(map(repr, s)), len(s))


class Key:
    hashes = 0

    def __init__(self, v):
        self.v = v

    def __hash__(self):
        Key.hashes += 1
        return self.v % 10

    def __eq__(self, other):
        return isinstance(other, Key) and self.v == other.v


dk = {Key(i): i for i in range(100)}
print(len(dk), dk[Key(37)], Key(100) in dk, Key(7) in dk)
sk = {Key(i) for i in range(100)}
sk.discard(Key(5))
print(len(sk), Key(5) in sk, Key(15) in sk)


class Loud:
    def __hash__(self):
        raise ValueError("no hash")


try:
    {Loud(): 1}
except ValueError as e:
    print("ValueError", e)
try:
    {1, Loud()}
except ValueError as e:
    print("ValueError", e)


class Mutator:
    def __init__(self, target):
        self.target = target

    def __hash__(self):
        return 1

    def __eq__(self, other):
        self.target.clear()
        return False


dm = {}
dm[Mutator(dm)] = 1
dm[Mutator(dm)] = 2
print(len(dm) <= 2)
sm = set()
sm.add(Mutator(sm))
sm.add(Mutator(sm))
print(len(sm) <= 2)

# heap: 1048576
# Floats made in long loops while others stay held: each held float keeps
# its value and its identity through the collections the loops bring about,
# and new floats never come out at a held one's place.
a = 0.1 * 3
alias = a
pinned = [2.5 * 1.0] * 3
held = []
ids = set()
for rnd in range(60):
    junk = [k * 0.5 + rnd for k in range(4000)]
    held.append(junk[rnd * 7] + 0.25)
    t = 0.0
    for k in range(500):
        t = t * 0.5 + k / 3.0
    held.append(t)
    ids.add(id(held[-1]))
    ids.add(id(held[-2]))
print(a is alias, a, pinned[0] is pinned[2], pinned)
print(len(held), len(ids), held[:4], held[-4:], sum(held))
print(all(held[2 * r] == (r * 7) * 0.5 + r + 0.25 for r in range(60)))
# negative zero, inf and nan survive as they were
special = [-0.0, float("inf"), -float("inf")]
for rnd in range(20):
    junk = [k / 7.0 for k in range(4000)]
print(special, str(special[0]), [x == x for x in special])
total = 0.0
for x in junk[::1000]:
    total += x
print(total, len(junk))

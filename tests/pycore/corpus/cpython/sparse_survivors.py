# heap: 1048576
# Collections where few blocks survive, far apart: long stretches of garbage
# between them, survivors of every small size, tables in the large area given
# up and made again, and the room after each sweep used for new objects.
keep = []
for rnd in range(100):
    junk = []
    for k in range(3000):
        f = k * 0.25 + rnd
        if k % (97 + rnd) == 0:
            keep.append((f, str(k), [k] * (k % 5), {"r": rnd}))
        junk.append(f)
    table = [j + 1.0 for j in junk[::3]]
    if rnd % 7 == 0:
        keep.append(table[-1])
    s = 0.0
    for x in table:
        s += x
    keep.append(s)
total = 0.0
texts = 0
for item in keep:
    if isinstance(item, tuple):
        total += item[0] + len(item[2]) + item[3]["r"]
        texts += len(item[1])
    else:
        total += item
print(len(keep), total, texts, keep[:3], keep[-3:])

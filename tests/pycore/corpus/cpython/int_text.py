# Decimal text of ints around the 32- and 64-bit edges, both signs, through
# every way a script asks for it; bools keep their names except under %d.
edges = []
for e in (0, 1, 9, 30, 31, 32, 62, 63, 64, 65, 100):
    for d in (-1, 0, 1):
        edges.append(2**e + d)
edges += [10**k for k in (9, 18, 19, 20, 30)] + [10**k - 1 for k in (9, 18, 19, 20)]
for i in edges + [-x for x in edges]:
    s = str(i)
    print(s, repr(i), "%d" % i, "%i|%5d|%-5d|" % (i, i, i), "{}".format(i), "{:d}".format(i),
          "{:>24}".format(i), [i], (i,), {i: i}, len(s), int(s) == i)
for b in (True, False):
    print(str(b), repr(b), "%d" % b, "{}".format(b), "{:d}".format(b), [b])
d = {}
for i in range(-50, 3000, 7):
    d["k" + str(i)] = i
print(len(d), sum(d["k" + str(i)] for i in range(-50, 3000, 7)), d["k-50"], d["k2995"])

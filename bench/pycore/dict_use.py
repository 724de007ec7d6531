d = {}
for i in range(10000):
    d["key" + str(i)] = i
total = 0
for r in range(10):
    for i in range(10000):
        total += d["key" + str(i)]
print(len(d), total)

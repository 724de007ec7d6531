# List append, index and slice.
s = 0
for r in range(240):
    a = []
    for i in range(20000):
        a.append(i)
    for i in range(0, 20000, 3):
        s += a[i]
    b = a[100:5000]
    s += len(b) + b[-1]
print(s)

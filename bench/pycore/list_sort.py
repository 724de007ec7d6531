seed = 12345
data = []
for i in range(50000):
    seed = (seed * 1103515245 + 12345) % 2147483648
    data.append(seed % 100000)
data.sort()
print(data[0], data[25000], data[-1], sorted(data, reverse=True)[0])

x = 0.0
y = 1.5
for i in range(300000):
    x = x * 0.999 + y / (i + 1.0)
    y = -y * 1.0000001
print(x, y)

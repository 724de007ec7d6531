# Float arithmetic in a loop, then the math functions sqrt, sin and exp.
import math
x = 0.0
y = 1.5
for i in range(300000):
    x = x * 0.999 + y / (i + 1.0)
    y = -y * 1.0000001
print(x, y)
s = 0.0
for i in range(1, 200000):
    t = i * 0.001
    s += math.sqrt(t) + math.sin(t) + math.exp(-t)
print(s)

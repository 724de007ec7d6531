# Objects made through __init__.
class Point:
    def __init__(self, x, y):
        self.x = x
        self.y = y


s = 0
for i in range(1800000):
    p = Point(i, 2)
    s += p.y
print(s)

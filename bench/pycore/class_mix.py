# A class-heavy mix: vectors made, added and multiplied, a property, a method.
class Vec:
    def __init__(self, x, y):
        self.x = x
        self.y = y

    def __add__(self, o):
        return Vec(self.x + o.x, self.y + o.y)

    def __mul__(self, k):
        return Vec(self.x * k, self.y * k)

    @property
    def norm1(self):
        return abs(self.x) + abs(self.y)

    def dot(self, o):
        return self.x * o.x + self.y * o.y


acc = Vec(0, 0)
t = 0
for i in range(300000):
    v = Vec(i, -i)
    acc = acc + v * 2
    t += v.dot(acc) % 7 + v.norm1 % 5
print(acc.x, acc.y, t)

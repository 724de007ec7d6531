# Method calls on an instance.
class Counter:
    def __init__(self):
        self.n = 0

    def add(self, k):
        self.n += k
        return self.n


c = Counter()
for i in range(2000000):
    c.add(i & 7)
print(c.n)

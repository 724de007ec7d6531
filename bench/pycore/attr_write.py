# Instance attribute writes in a loop.
class P:
    def __init__(self):
        self.x = 0
        self.y = 0


p = P()
for i in range(4000000):
    p.x = i
    p.y = i
print(p.x + p.y)

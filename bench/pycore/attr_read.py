# Instance attribute reads in a loop.
class P:
    def __init__(self):
        self.x = 1
        self.y = 2


p = P()
t = 0
for i in range(3000000):
    t += p.x + p.y
print(t)

# Closures made and called in a loop.
def make_adder(k):
    def add(x):
        return x + k
    return add


t = 0
for i in range(1000000):
    f = make_adder(i & 31)
    t += f(i)
print(t)

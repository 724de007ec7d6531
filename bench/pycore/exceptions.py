# Exceptions raised and caught in a loop.
def check(i):
    if i % 3 == 0:
        raise ValueError("bad")
    return i


n = 0
for i in range(1500000):
    try:
        n += check(i)
    except ValueError:
        n -= 1
print(n)

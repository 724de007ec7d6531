# A for loop over range with small-int arithmetic.
t = 0
for i in range(6000000):
    t += i & 15
print(t)

total = 0
i = 0
while i < 1000000:
    total += i * 3 % 7
    i += 1
print(total)
acc = 1
for k in range(1, 300):
    acc = acc * k
print(acc % 1000003)

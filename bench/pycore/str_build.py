count = 0
for i in range(20000):
    line = ""
    for j in range(10):
        line += "ab"
    if len(line) == 20:
        count += 1
words = []
w = ""
for i in range(50000):
    w += "x"
    if len(w) == 20:
        words.append(w)
        w = ""
print(count, len(words), words[-1])

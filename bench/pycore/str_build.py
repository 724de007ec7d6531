# Short lines built by +=, the last 100 kept as a shell screen would.
count = 0
for i in range(20000):
    line = ""
    for j in range(10):
        line += "ab"
    if len(line) == 20:
        count += 1
lines = []
w = ""
for i in range(50000):
    w += "x"
    if len(w) == 20:
        lines.append(w)
        if len(lines) > 100:
            del lines[0]
        w = ""
print(count, len(lines), lines[-1])

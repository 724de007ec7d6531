# Small-int arithmetic at the edges of the small range: *, // and % with
# every sign, and division by zero.
vals = [-1073741824, -1073741823, -7, -3, -1, 0, 1, 3, 7, 1073741823]
out = []
for a in vals:
    for b in vals:
        out.append(a * b)
        if b:
            out.append(a // b)
            out.append(a % b)
print(sum(out), out[:40], out[-40:])
try:
    print(5 // 0)
except ZeroDivisionError as e:
    print("zd", e)
try:
    print(5 % 0)
except ZeroDivisionError as e:
    print("zd", e)

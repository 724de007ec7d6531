# Many short strings built by += kept while making garbage between them: the
# survivors spread over the heap, and growing list and dict tables must still
# find room at the device's heap size (run there through the .out file).
def lines_kept(n):
    lines = []
    for i in range(n):
        s = ""
        for j in range(12):
            s += "abc"[j % 3]
        lines.append(s + str(i))
    return lines

lines = lines_kept(2500)
print(len(lines), lines[0], lines[-1], sum(len(x) for x in lines))
lines = None

names = {}
for i in range(1500):
    w = ""
    for c in str(i * 7919):
        w += c + "-"
    names[w] = i
print(len(names), names["0-"], max(names.values()))
names = None

rows = []
w = ""
for i in range(60000):
    w += "x"
    if len(w) == 20:
        rows.append(w)
        w = ""
print(len(rows), rows[-1])

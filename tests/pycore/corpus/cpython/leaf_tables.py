# heap: 1048576
# Large tables whose items reference nothing (str, float, big int, bytes,
# range, complex) and tables of tables, held while loops bring collections
# about: every item keeps its value.
names = {"n" + str(i): i * 0.5 for i in range(3000)}
bigs = [2**70 + i for i in range(600)]
odd = [[b"x" * (i % 9), range(i, i + 5), complex(i, -i)] for i in range(400)]
mixed = [[str(i), i * 1.5, 2**65 * i, bytes([i % 256]), range(i), complex(i, 1)] for i in range(500)]
junk_total = 0.0
for rnd in range(30):
    junk = [k * 0.25 + rnd for k in range(5000)]
    junk_total += junk[-1]
    texts = ["t" + str(k) for k in range(1000)]
    junk_total += len(texts[-1])
print(len(names), sum(names.values()), names["n2999"], names["n0"])
print(sum(bigs) % 1000003, bigs[0], bigs[-1])
print(len(odd), odd[:2], odd[-1], sum(len(o[0]) + len(o[1]) + o[2].imag for o in odd))
print(sum(len(m[0]) + m[1] + (m[2] >> 60) + len(m[3]) + len(m[4]) + m[5].real for m in mixed), mixed[-1])
print(junk_total)

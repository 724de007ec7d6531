# Generators resumed by for loops, nested deeply, with yield from and early exits.
def g(n):
    for i in range(n):
        yield i
    return n
def nest(k):
    if k == 0:
        r = yield from g(2)
        yield r
    else:
        for x in nest(k - 1):
            yield x + 1
print(sum(nest(400)), list(nest(3)))
def first_two(it):
    out = []
    for x in it:
        out.append(x)
        if len(out) == 2:
            break
    return out
gen = g(10)
print(first_two(gen), next(gen), first_two(gen), list(gen), list(gen))
def with_finally():
    try:
        yield "a"
        yield "b"
    finally:
        print("cleanup")
for x in with_finally():
    print(x)
def bad():
    yield 1
    raise ValueError("in gen")
try:
    for v in bad():
        print("got", v)
except ValueError as e:
    print("caught", e)
def stops():
    yield 1
    next(iter([]))
try:
    for v in stops():
        print("got", v)
except RuntimeError as e:
    print("RuntimeError", e)
pairs = [(a, b) for a in g(3) for b in g(a)]
print(pairs, {k: v for k, v in zip(g(3), "xyz")}, sorted(set(g(4))))

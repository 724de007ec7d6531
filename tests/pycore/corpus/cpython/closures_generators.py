# Scopes: cells with late binding, nonlocal, global, lambdas with defaults; generators.
fs = [lambda: i for i in range(3)]
print([f() for f in fs])
def late():
    out = []
    for i in range(3):
        out.append(lambda: i)
    return [f() for f in out]
def early():
    return [f() for f in [lambda i=i: i for i in range(3)]]
print(late(), early())
def acc():
    total = 0
    def add(n):
        nonlocal total
        total += n
        return total
    return add
a = acc()
a(5)
print(a(10), a(-3))
g = 1
def setg():
    global g
    g = 2
setg()
print(g)
def outer():
    x = "outer"
    def mid():
        def inner():
            return x
        return inner()
    x = "changed"
    return mid()
print(outer())
class K:
    v = 10
    items = [v * 2 for _ in range(1)] if False else None
    def m(self):
        return v_global
v_global = "global seen"
print(K().m(), K.v)
def countdown(n):
    while n > 0:
        yield n
        n -= 1
    return "liftoff"
print(list(countdown(3)))
def echo():
    received = []
    while True:
        try:
            x = yield len(received)
        except ValueError as e:
            received.append("err:" + str(e))
            continue
        except BaseException as ex:
            print("closing with", received, type(ex).__name__)
            raise
        if x is None:
            break
        received.append(x)
    return received
e = echo()
print(next(e), e.send("a"), e.throw(ValueError("v")), e.send("b"))
try:
    e.send(None)
except StopIteration as s:
    print("returned", s.value)
e2 = echo()
next(e2)
e2.close()
e2.close()
def inner():
    got = yield 1
    print("inner got", got)
    yield 2
    return "inner-result"
def outer_gen():
    r = yield from inner()
    print("outer got", r)
    yield 3
og = outer_gen()
print(next(og), og.send("S"), next(og))
def thrower():
    try:
        yield from inner()
    except KeyError as k:
        print("outer caught", repr(k))
        yield "recovered"
t = thrower()
next(t)
print(t.throw(KeyError("x")))
def leaky():
    yield 1
    raise StopIteration("oops")
try:
    list(leaky())
except RuntimeError as r:
    print("RuntimeError:", r)
def selfref():
    yield next(me)
me = selfref()
try:
    next(me)
except ValueError as v:
    print("ValueError:", v)
gen = (x * x for x in range(4) if x != 2)
print(next(gen), list(gen), list(gen))
print(sum(x for x in range(10)), sorted((y for y in "cab")), max(len(w) for w in ["a", "bbb", "cc"]))
def fib():
    a, b = 0, 1
    while True:
        yield a
        a, b = b, a + b
out = []
for n in fib():
    if n > 50:
        break
    out.append(n)
print(out)

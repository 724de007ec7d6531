# throw() edges: a class whose __new__ makes no exception, values thrown
# through yield from, and the StopIteration value of a map inside yield from.
class Odd:
    def __new__(cls, *a):
        return 42
def gen():
    try:
        yield 1
    except TypeError as e:
        print('caught', type(e).__name__, e)
        yield 2
g = gen(); next(g)
try:
    print(g.throw(Odd))
except Exception as e:
    print('outer', type(e).__name__, e)
class Plain:
    pass
g = gen(); next(g)
try:
    print(g.throw(Plain))
except Exception as e:
    print('outer', type(e).__name__, e)
g = gen(); next(g)
try:
    print(g.throw(5))
except Exception as e:
    print('outer', type(e).__name__, e)
def inner():
    try:
        yield 'a'
    except ValueError as e:
        print('inner caught', e)
        yield 'b'
    return 'inner done'
def outer():
    r = yield from inner()
    print('outer got', r)
    yield 'c'
g = outer()
print(next(g))
print(g.throw(ValueError('boom')))
print(next(g))
def via_map():
    r = yield from map(str, [1, 2])
    print('map result', r)
    return 'ok'
print(list(via_map()))
class E(Exception):
    pass
def inner2():
    yield 1
def outer2():
    yield from inner2()
g = outer2(); next(g)
try:
    g.throw(E('x'))
except E as e:
    print('propagated', e)
g = gen(); next(g)
try:
    g.throw(ValueError, ValueError('v'))
except ValueError as e:
    print('vv', e)
class Odd2(Exception):
    def __new__(cls, *a):
        return 42
g = gen(); next(g)
print(g.throw(Odd2))
try:
    raise Odd2
except TypeError as e:
    print('raise', type(e).__name__, e)
def stopper(x):
    raise StopIteration('v%d' % x)
def via_map():
    r = yield from map(stopper, [7])
    print('map result', r)
    return 'ok'
print(list(via_map()))
def it2():
    r = yield from iter([1, 2])
    print('iter result', r)
print(list(it2()))
def inner():
    try:
        yield 'a'
    except KeyError as e:
        print('inner caught', repr(e))
        yield 'b'
def outer():
    yield from inner()
g = outer(); print(next(g)); print(g.throw(KeyError('k')))
g = outer(); print(next(g)); print(g.throw(KeyError))

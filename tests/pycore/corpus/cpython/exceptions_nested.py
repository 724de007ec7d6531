# Exceptions raised and caught inside other handlers: nested try blocks in
# one frame and across frames, re-raising, chaining, handlers in loops that
# count past the small ints, and tracebacks deeper than two frames.
def deep(n):
    if n == 0:
        raise KeyError("bottom")
    return deep(n - 1) + 1


def caught_at(depth):
    try:
        return deep(depth)
    except KeyError as e:
        return "caught %r at %d" % (e.args[0], depth)


print([caught_at(d) for d in (0, 1, 2, 5, 30)])

log = []
for i in range(6):
    try:
        try:
            if i % 2:
                raise ValueError(i)
            raise TypeError(i)
        except ValueError as e:
            log.append("inner value %s" % e)
            if i == 3:
                raise
            try:
                raise IndexError(i * 10)
            except IndexError as e2:
                log.append("innermost %s outer %r" % (e2, e))
        finally:
            log.append("finally %d" % i)
    except TypeError as e:
        log.append("outer type %s" % e)
    except ValueError as e:
        log.append("outer reraised %s" % e)
print(log)


def handler_raises(k):
    try:
        raise ValueError(k)
    except ValueError:
        raise RuntimeError("in handler %d" % k)


out = []
for k in range(4):
    try:
        handler_raises(k)
    except RuntimeError as e:
        out.append((str(e), type(e).__name__, e.args))
print(out)

# a loop of raises and catches whose total leaves the small ints
n = 2**30 - 10
for i in range(60):
    try:
        if i % 3 == 0:
            raise ValueError
        n += i * 1000003
    except ValueError:
        n -= 1
    else:
        n ^= 1
print(n, n % 97, n // -13)


# the exception object a handler keeps stays itself after many more raises
kept = []
for i in range(3000):
    try:
        raise ZeroDivisionError("k%d" % i)
    except ZeroDivisionError as e:
        if i % 1000 == 0:
            kept.append(e)
print([str(e) for e in kept], [type(e).__name__ for e in kept])

try:
    try:
        1 / 0
    except ZeroDivisionError:
        try:
            [][1]
        except IndexError as ie:
            raise KeyError("last") from ie
except KeyError as e:
    print(repr(e), type(e.__cause__).__name__, e.__cause__.args)
deep(12)

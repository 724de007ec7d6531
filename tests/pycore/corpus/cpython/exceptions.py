# try/except/else/finally, raise forms, exception objects and the hierarchy.
def order(kind):
    log = []
    for i in range(3):
        try:
            log.append("try%d" % 0 if False else "try" + str(i))
            if kind == "break" and i == 1:
                break
            if kind == "continue" and i == 0:
                continue
            if kind == "raise" and i == 2:
                raise ValueError(i)
        except ValueError as e:
            log.append("except " + repr(e))
        else:
            log.append("else")
        finally:
            log.append("finally")
    return log
for k in ["none", "break", "continue", "raise"]:
    print(k, order(k))
def ret_in_finally():
    try:
        return "try"
    finally:
        return "finally"
def ret_nested():
    try:
        try:
            return "inner"
        finally:
            print("inner finally")
    finally:
        print("outer finally")
def swallow():
    for i in range(3):
        try:
            raise KeyError(i)
        finally:
            if i < 2:
                continue
            break
    return i
print(ret_in_finally(), ret_nested(), swallow())
try:
    try:
        raise TypeError("inner")
    except TypeError as e:
        raise ValueError("outer") from e
except ValueError as e:
    print(repr(e), repr(e.__cause__))
try:
    raise KeyError("key")
except LookupError as e:
    print("LookupError caught", type(e).__name__, str(e), e.args)
try:
    raise IndexError
except (KeyError, IndexError) as e:
    print("tuple caught", type(e).__name__, repr(str(e)), e.args)
try:
    [][1]
except Exception as e:
    print(type(e).__name__, e)
try:
    {}["x"]
except KeyError as e:
    print("KeyError", e, repr(e))
try:
    e
except NameError as n:
    print("NameError", n)
class MyError(ValueError):
    def __init__(self, code):
        super().__init__("code", code)
        self.code = code
try:
    raise MyError(7)
except ValueError as e:
    print(type(e).__name__, e.code, e.args, str(e), isinstance(e, Exception))
print(str(ValueError()), str(ValueError("one")), str(ValueError("a", 1)), repr(ValueError("a", 1)), repr(KeyError()))
print(issubclass(ZeroDivisionError, ArithmeticError), issubclass(KeyError, LookupError), issubclass(StopIteration, Exception),
      issubclass(KeyboardInterrupt, Exception), issubclass(NotImplementedError, RuntimeError), issubclass(OverflowError, ArithmeticError))
def reraiser():
    try:
        1 / 0
    except ZeroDivisionError:
        print("handling")
        raise
try:
    reraiser()
except ZeroDivisionError as z:
    print("reraised", z)
try:
    raise 5
except TypeError as t:
    print("TypeError", t)
try:
    try:
        pass
    except 5:
        pass
    print("no error when nothing raised")
    try:
        1 / 0
    except 5:
        pass
except TypeError as t:
    print("TypeError", t)
def unbound():
    print(x)
    x = 1
try:
    unbound()
except NameError as u:
    print(type(u).__name__, u, isinstance(u, NameError))
try:
    assert 1 == 2, "math"
except AssertionError as a:
    print("AssertionError", a)
x = 10
try:
    raise RuntimeError("x")
except RuntimeError as x:
    pass
try:
    print(x)
except NameError as n:
    print("name removed:", n)

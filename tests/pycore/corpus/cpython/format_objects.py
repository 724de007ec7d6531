# %-formatting and numeric conversions of instances of user classes.
import math


class P:
    def __repr__(self):
        return "P()"

    def __str__(self):
        return "p"


class I:
    def __int__(self):
        return 42

    def __index__(self):
        return 42


class OnlyIndex:
    def __index__(self):
        return 7


class F:
    def __float__(self):
        return 2.5


class C:
    def __complex__(self):
        return 1 + 2j


def show(f, *a):
    try:
        print(f(*a))
    except Exception as e:
        print(type(e).__name__, e)


show(lambda: "%s" % P())
show(lambda: "%r" % P())
show(lambda: "%s|%r" % (P(), P()))
show(lambda: "%s" % [P()])
show(lambda: "%d" % I())
show(lambda: "%i" % I())
show(lambda: "%x %X %o" % (I(), I(), I()))
show(lambda: "%d" % OnlyIndex())
show(lambda: "%x" % OnlyIndex())
show(lambda: "%u" % 5)
show(lambda: "%u" % -5)
show(lambda: "%u" % 3.7)
show(lambda: "%d" % 3.7)
show(lambda: "%f" % F())
show(lambda: "%e" % F())
show(lambda: "%g" % F())
show(lambda: "%.2f" % I())
show(lambda: "%d" % F())
show(lambda: "%f" % P())
show(lambda: "%d" % P())
show(lambda: "%x" % 2.0)
show(lambda: "%c" % 65)
show(lambda: "%s %s" % P())
show(lambda: "%(a)s" % {"a": P()})
show(math.sqrt, F())
show(math.floor, F())
show(math.sin, I())
show(math.sqrt, P())
show(math.exp, F())
show(math.pow, F(), 2)
show(complex, C())
show(complex, F())
show(complex, P())
show(abs, complex(C()))
show(float, F())
show(int, I())
show(float, I())


class BadFloat:
    def __float__(self):
        return "x"


class BadComplex:
    def __complex__(self):
        return 1.5


class Both:
    def __index__(self):
        return 5

    def __float__(self):
        return 0.5


show(math.sqrt, BadFloat())
show(lambda: "%f" % BadFloat())
show(complex, BadComplex())
show(complex, 1, F())
show(complex, C(), C())
show(lambda: "%x|%d|%f|%.1e" % (Both(), Both(), Both(), Both()))
show(lambda: "%d" % True)
show(lambda: "%5u|%-5u|%05u" % (1, 2, 3))

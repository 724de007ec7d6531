# == and != over classes with only __eq__, only __ne__, both, and a subclass
# on the right: which methods run, in which order, and what comes back
# (scripts here cannot spell NotImplemented: the methods answer for any other).
log = []


class OnlyEq:
    def __init__(self, v):
        self.v = v

    def __eq__(self, other):
        log.append('OnlyEq.__eq__')
        return isinstance(other, OnlyEq) and self.v == other.v


class OnlyNe:
    def __init__(self, v):
        self.v = v

    def __ne__(self, other):
        log.append('OnlyNe.__ne__')
        return not isinstance(other, OnlyNe) or self.v != other.v


class Both:
    def __init__(self, v):
        self.v = v

    def __eq__(self, other):
        log.append('Both.__eq__')
        return self.v == getattr(other, 'v', None)

    def __ne__(self, other):
        log.append('Both.__ne__')
        return 'ne:%s' % (self.v != getattr(other, 'v', None))


class SubEq(OnlyEq):
    def __eq__(self, other):
        log.append('SubEq.__eq__')
        return 'sub-eq'


class SubNe(OnlyEq):
    def __ne__(self, other):
        log.append('SubNe.__ne__')
        return 'sub-ne'


class Plain:
    pass


def show(label, f):
    del log[:]
    try:
        r = f()
    except TypeError as e:
        r = 'TypeError: %s' % e
    print(label, repr(r), log)


a1, a2, b1 = OnlyEq(1), OnlyEq(2), OnlyEq(1)
n1, n2 = OnlyNe(1), OnlyNe(2)
x1, x2 = Both(1), Both(2)
p, q = Plain(), Plain()

cases = [
    ('eq==eq same', lambda: a1 == b1), ('eq!=eq same', lambda: a1 != b1),
    ('eq==eq diff', lambda: a1 == a2), ('eq!=eq diff', lambda: a1 != a2),
    ('ne==ne', lambda: n1 == n2), ('ne!=ne', lambda: n1 != n2), ('ne!=ne self', lambda: n1 != n1),
    ('both==both', lambda: x1 == x2), ('both!=both', lambda: x1 != x2),
    ('eq!=ne', lambda: a1 != n1), ('ne!=eq', lambda: n1 != a1), ('eq==ne', lambda: a1 == n1),
    ('eq!=both', lambda: a1 != x1), ('both!=eq', lambda: x1 != a1), ('ne!=both', lambda: n1 != x1),
    ('eq==subeq', lambda: a1 == SubEq(1)), ('eq!=subeq', lambda: a1 != SubEq(1)),
    ('eq==subne', lambda: a1 == SubNe(1)), ('eq!=subne', lambda: a1 != SubNe(1)),
    ('subne!=eq', lambda: SubNe(1) != a1), ('subeq!=eq', lambda: SubEq(1) != a1),
    ('plain==plain', lambda: p == q), ('plain!=plain', lambda: p != q), ('plain!=self', lambda: p != p),
    ('plain==eq', lambda: p == a1), ('eq!=plain', lambda: a1 != p),
    ('eq==int', lambda: a1 == 1), ('int!=eq', lambda: 1 != a1), ('ne!=str', lambda: n1 != 'x'),
    ('eq<eq', lambda: a1 < b1),
]
for label, f in cases:
    show(label, f)
print([OnlyEq(3)] == [OnlyEq(3)], [OnlyNe(3)] != [OnlyNe(3)], OnlyEq(3) in [OnlyEq(3)])

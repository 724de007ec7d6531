# The iteration protocols: __getitem__ sequences, subclasses of list and dict
# whose own methods win, the built-in iterators' methods, and StopIteration
# from functions that map and filter call.


def show(f, *a):
    try:
        print(f(*a))
    except Exception as e:
        print(type(e).__name__, e)


class Seq:
    def __getitem__(self, i):
        if i >= 4:
            raise IndexError(i)
        return i * i


print(list(Seq()))
print([x for x in Seq()])
print(sorted(Seq(), reverse=True), 9 in Seq(), 5 in Seq())
print(tuple(Seq()), sum(Seq()), max(Seq()), list(enumerate(Seq())))
for x in Seq():
    print("item", x)
it = iter(Seq())
print(next(it), next(it), list(it))
a, b, c, d = Seq()
print(a, b, c, d)
print(list(zip(Seq(), "abcdef")), list(map(str, Seq())))


class KeyErrorSeq:
    def __getitem__(self, i):
        raise KeyError(i)


show(list, KeyErrorSeq())
show(iter, 5)


class NoIter:
    pass


show(iter, NoIter())
show(lambda: [x for x in NoIter()])


class MyList(list):
    def __iter__(self):
        return iter(["own", "iter"])

    def __len__(self):
        return 99

    def __getitem__(self, i):
        return "item%s" % i

    def __eq__(self, other):
        return "eq"

    def __contains__(self, x):
        return x == "magic"


m = MyList([1, 2, 3])
print(list(m), [x for x in m], sorted(m), tuple(m))
for x in m:
    print("for", x)
print(len(m), m[0], m == [1, 2, 3], "magic" in m, 1 in m)
print(set(m) == {"own", "iter"}, list(enumerate(m)), ",".join(m))
print(list(reversed(MyList([1, 2]))))
print(min(m), max(m), dict.fromkeys(m))


class MyDict(dict):
    def __iter__(self):
        return iter(["k1", "k2"])

    def __len__(self):
        return 7

    def __getitem__(self, k):
        return "v-" + k

    def __contains__(self, k):
        return k == "magic"


md = MyDict(a=1)
print(list(md), sorted(md), [k for k in md], len(md), md["x"], "magic" in md, "a" in md)
print(list(md.keys()), list(md.items()))


class Plain(list):
    pass


p = Plain([3, 1, 2])
print(sorted(p), list(p), len(p), 2 in p, p == [3, 1, 2], p[1:])

li = iter([1, 2, 3])
print(li.__next__(), li.__iter__() is li, next(li), list(li))
ri = iter(range(3))
print(ri.__next__(), iter(ri) is ri, list(ri))
si = iter("ab")
print(si.__next__(), list(si.__iter__()))
di = iter({"x": 1, "y": 2})
print(di.__next__(), list(di))
ti = iter((5, 6))
print(ti.__next__(), ti.__next__())
show(ti.__next__)
se = iter({7})
print(se.__next__())
for name, obj in [("map", map(abs, [-1])), ("filter", filter(None, [1])), ("zip", zip([1], [2])),
                  ("enumerate", enumerate("a")), ("reversed", reversed([1, 2])),
                  ("dict_values", iter({1: 2}.values())), ("dict_items", iter({1: 2}.items()))]:
    print(name, obj.__iter__() is obj, obj.__next__())


def stop_at_three(x):
    if x == 3:
        raise StopIteration
    return x * 10


print(list(map(stop_at_three, [1, 2, 3, 4, 5])))


def keep_until_three(x):
    if x == 3:
        raise StopIteration
    return True


print(list(filter(keep_until_three, [1, 2, 3, 4])))
mi = map(stop_at_three, [1, 3, 1])
print(next(mi))
show(next, mi)
print([x for x in map(stop_at_three, [2, 3])])


def gen():
    yield 1
    raise StopIteration


show(list, gen())
print(type(iter(Seq())).__name__, type(iter([])).__name__, type(iter(range(1))).__name__)
show(lambda: [].__iter__().__next__())

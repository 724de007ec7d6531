# How much each structure holds before MemoryError, at the heap pycore-run is
# given (run with --heap BYTES; the default is the calculator's 1 MiB).
# Prints "NAME COUNT" per structure.


def fill(add):
    box = []
    try:
        add(box)
    except MemoryError:
        pass
    n = len(box[0]) if box else 0
    box.clear()
    return n


def dict_ints(box):
    d = {}
    box.append(d)
    i = 0
    while True:
        d[i] = i
        i += 1


def set_ints(box):
    s = set()
    box.append(s)
    i = 0
    while True:
        s.add(i)
        i += 1


def list_strs(box):
    l = []
    box.append(l)
    i = 0
    while True:
        l.append(str(i))
        i += 1


def list_joined_strs(box):
    l = []
    box.append(l)
    i = 0
    while True:
        l.append(str(i % 97) + ":" + "ab"[i % 2])
        i += 1


def list_floats(box):
    l = []
    box.append(l)
    i = 0
    while True:
        l.append(i + 0.5)
        i += 1


def list_tuples(box):
    l = []
    box.append(l)
    i = 0
    while True:
        l.append((i, i))
        i += 1


def largest(make):
    lo, hi = 0, 1 << 26
    while lo < hi:
        mid = (lo + hi + 1) // 2
        try:
            make(mid)
            lo = mid
        except MemoryError:
            hi = mid - 1
    return lo


for name, add in [("dict_ints", dict_ints), ("set_ints", set_ints), ("list_str_i", list_strs),
                  ("list_str_concat", list_joined_strs), ("list_floats", list_floats),
                  ("list_tuples", list_tuples)]:
    print(name, fill(add))
print("list_repeat", largest(lambda n: [0] * n))
print("str_repeat", largest(lambda n: "a" * n))

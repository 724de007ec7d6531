# Set operators and comparisons of dict views: keys() and items() are
# set-like with any iterable on either side, values() is not.
d = {1: 'a', 2: 'b'}
e = {2: 'b', 3: 'c'}
for name, f in [
    ('items&items', lambda: d.items() & e.items()),
    ('items|set', lambda: d.items() | {(5, 'x')}),
    ('items-list', lambda: d.items() - [(1, 'a')]),
    ('items^items', lambda: d.items() ^ e.items()),
    ('keys&keys', lambda: d.keys() & e.keys()),
    ('keys|set', lambda: d.keys() | {9}),
    ('set&keys', lambda: {1, 7} & d.keys()),
    ('set|items', lambda: {1} | d.items()),
    ('keys-set', lambda: d.keys() - {1}),
    ('items==set', lambda: d.items() == {(1, 'a'), (2, 'b')}),
    ('keys==set', lambda: d.keys() == {1, 2}),
    ('set==keys', lambda: {1, 2} == d.keys()),
    ('keys!=set', lambda: d.keys() != {1}),
    ('keys<set', lambda: d.keys() < {1, 2, 3}),
    ('items<=set', lambda: d.items() <= {(1, 'a'), (2, 'b'), 3}),
    ('keys==keys', lambda: d.keys() == {2: 0, 1: 0}.keys()),
    ('values|set', lambda: d.values() | {1}),
    ('values&values', lambda: d.values() & e.values()),
    ('values-set', lambda: d.values() - set()),
    ('values==values', lambda: d.values() == d.values()),
    ('keys&int', lambda: d.keys() & 1),
    ('items|None', lambda: d.items() | None),
]:
    try:
        r = f()
        if isinstance(r, set):
            r = sorted(r, key=repr)
        print(name, r)
    except TypeError as ex:
        print(name, 'TypeError', ex)

s = {1, 5}
t = s
t |= d.keys()
print(sorted(s), sorted(t), t is s)
kv = d.keys()
kv -= {2}
print(sorted(kv), sorted(d))
print((1, 'a') in d.items(), (1, 'b') in d.items(), [1, 'a'] in d.items(), (1,) in d.items(), 1 in d.items())
print(d.items() == e.items(), d.items() != {(1, 'a')}, d.items() >= {(2, 'b')}, d.items() > d.items())
print(d.keys() == d.items(), d.items() & {(1, 'a'), 1}, sorted(d.keys() ^ [2, 3]))
lists = {1: [1], 2: [2]}
print(lists.items() == {1: [1], 2: [2]}.items(), lists.items() == {1: [1], 2: [3]}.items())

# list.sort takes the items out of the list while it sorts them: a key
# function sees an empty list, and changing it is refused afterwards.
l = [5, 3, 9, 1]
def k(x):
    l.append(x)
    return x
try:
    l.sort(key=k)
except ValueError as e:
    print("ValueError", e)
print(l)
m = [3, 1, 2]
def bad(x):
    if x == 2:
        raise KeyError(x)
    return x
try:
    m.sort(key=bad)
except KeyError as e:
    print("KeyError", e)
print(sorted(m))
n = [4, 2, 8, 6, 1]
n.sort(key=lambda v: -v)
print(n, sorted(range(20), key=lambda v: (v % 3, -v)))
def peek(x):
    print(len(n), n)
    return x
n.sort(key=peek)
print(n)

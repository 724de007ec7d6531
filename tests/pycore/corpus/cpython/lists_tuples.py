# list and tuple methods, slices, comparisons, repeat and self-reference.
l = [5, 3, 8, 1]
l.append(9); l.insert(0, 7); l.insert(-1, 4); l.insert(100, 0)
print(l, l.index(8), l.count(3), l.pop(), l.pop(0), l)
l.remove(3); l.extend((10, 11)); l.extend(range(2))
print(l, len(l), l[::-1], l[1:4], l[::3], l[-2:])
l.reverse(); print(l)
l.sort(); print(l)
l.sort(reverse=True); print(l)
words = ["bb", "a", "ccc", "dd", "e"]
words.sort(key=len); print(words)
print(sorted(words, key=len, reverse=True))
pairs = [(1, "b"), (0, "z"), (1, "a"), (0, "a")]
print(sorted(pairs), sorted(pairs, key=lambda p: p[0]))
c = l.copy(); c.clear(); print(c, l[:2])
t = (1, 2, 3, 2)
print(t, t.count(2), t.index(3), t[1:], t * 2, t + (4,), (1,), (), tuple([1, 2]), tuple("ab"))
print([1, 2] < [1, 3], [1, 2] < [1, 2, 0], (1, 2) == (1, 2), [] == [], [1] * 3, 3 * [0])
m = [1, 2]
m.append(m); print(m)
x = [0] * 5
x[1:3] = [7, 8, 9]; print(x)
del x[0]; del x[-1]; print(x)
x[::2] = [0, 0]; print(x)
del x[::2]; print(x)
a, b = 1, 2
a, b = b, a
print(a, b)
(p, q), r = [3, 4], 5
first, *rest = "hello"
*init, last = [1, 2, 3]
print(p, q, r, first, rest, init, last)
print(list(range(10))[2:8:2], list(range(10, 0, -3)), range(5), range(1, 10, 2), len(range(0, 100, 7)), range(10)[3], 5 in range(10))
print(list(reversed([1, 2, 3])) if False else [3, 2, 1], list(enumerate("ab", 1)), list(zip([1, 2, 3], "ab")))

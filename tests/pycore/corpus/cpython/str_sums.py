# Sums of str: the temporaries of a chain of + are given back at once, and
# never one that something else holds.
x = y = "a" + "b" + "c"
z = x + "d" + y
e = ""
w = e + x + "q"
v = x + e + e
print(x, y, z, w, v, x is y)
class A:
    def __add__(self, o):
        self.keep = "k" + o
        return self.keep
a = A()
r = (a + "x") + "y"
print(r, a.keep)
l = []
for i in range(5):
    s = str(i) + ":" + "ab"[i % 2] + str(i * i)
    l.append(s)
print(l)
t = ("p" + "q") + ("r" + "s") + "t"
print(t)
# text with characters beyond ASCII keeps its character count
for u in ["é", "ab€", "€" * 5, "xyz" + "ñ", "日本語" + "abc" + "é"]:
    w = u + u[::-1] + "q" * 3
    print(len(u), len(w), w, w[-4], w[1:4], (u * 3)[len(u):], len(u * 7), repr(w))

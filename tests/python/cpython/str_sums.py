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

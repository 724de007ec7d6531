# Instances whose __init__ sets few or many attributes, then gain, lose
# and re-add attributes after it: their dicts keep every name in order.


class P:
    def __init__(self, a, many):
        self.a = a
        if many:
            for k in range(many):
                setattr(self, "f%d" % k, k)


objs = []
for i in range(40):
    p = P(i, (i * 7) % 23)
    if i % 3 == 0:
        p.extra = -i
    if i % 5 == 0 and hasattr(p, "f0"):
        del p.f0
        p.f0 = "back"
    objs.append(p)
for p in objs[::7]:
    print(list(p.__dict__.items()))
print(sum(len(p.__dict__) for p in objs))


class Q:
    def __init__(self):
        pass


q = [Q() for _ in range(5)]
for i, o in enumerate(q):
    for k in range(i * 6):
        setattr(o, "k%d" % k, k * i)
print([len(o.__dict__) for o in q], q[4].k23)


class R(P):
    def __init__(self, a):
        P.__init__(self, a, 3)
        self.b = a * 2


rs = [R(i) for i in range(10)]
rs[3].__dict__.clear()
rs[3].z = 1
print([sorted(r.__dict__) for r in rs[2:5]], rs[9].b)

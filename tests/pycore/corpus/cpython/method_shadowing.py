# Method calls on instances whose own dict comes to hold (or drops) a name
# of one of the class's methods, by every way a name gets there.
class Shape:
    def __init__(self, k):
        self.k = k
        self.w = k * 2

    def area(self):
        return self.k * self.w

    def name(self):
        return "shape"


def own_area():
    return "own area"


# an instance attribute set, replaced and deleted inside a hot loop
shapes = [Shape(i) for i in range(6)]
out = []
for i in range(60):
    s = shapes[i % 6]
    out.append(s.area())
    if i == 13:
        shapes[1].area = own_area
    elif i == 25:
        shapes[1].area = lambda: "second own"
    elif i == 31:
        del shapes[1].area
    elif i == 40:
        setattr(shapes[2], "ar" + "ea", lambda: "by setattr")
    elif i == 46:
        shapes[2].__dict__.pop("".join(["a", "rea"]))
print(out)

# the dict written directly, with keys that are equal but other str objects
out = []
s = Shape(3)
for i in range(12):
    out.append(s.name())
    if i == 2:
        s.__dict__["".join(["na", "me"])] = lambda: "dict"
    elif i == 4:
        del s.__dict__["name"]
    elif i == 6:
        s.__dict__.update({"nam" + "e": lambda: "update"})
    elif i == 8:
        s.__dict__.clear()
    elif i == 9:
        s.__dict__.setdefault("name", lambda: "setdefault")
    elif i == 10:
        s.__dict__.pop("name")
print(out, sorted(s.__dict__))


# a key of another type equal to the name, hashing as the name does
class Alias:
    def __init__(self, text):
        self.text = text

    def __hash__(self):
        return hash(self.text)

    def __eq__(self, other):
        return other == self.text


s = Shape(4)
out = [s.area()]
s.__dict__[Alias("area")] = lambda: "alias"
out.append(s.area())
del s.__dict__[Alias("area")]
out.append(s.area())
print(out)

# instances with many attributes: some share bits of the method's name
out = []
for n in (1, 5, 20, 40, 80):
    s = Shape(n)
    for j in range(n):
        setattr(s, "a%d" % j, j)
    out.append(s.area())
    s.area = lambda n=n: "own %d" % n
    out.append(s.area())
    del s.area
    out.append(s.area())
print(out)

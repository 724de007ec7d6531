# print writes each piece (items, separators, end) as it goes; printing empty
# text must leave the shared empty objects alone.
print(end="")
print(len(""), repr(""))
print("", end="")
print("", "", sep="")
print(len(""), repr(""), len(()), repr(()))
print("a", "b", sep="")
print("a", "b", sep=None, end=None)
print(1, 2, 3, sep=", ", end=".\n")
print()
print(end="x")
print(end="\n")
s = "".join([])
print(s == "", len(s), repr(s + ""), repr("" * 3))


class Sink:
    def __init__(self):
        self.parts = []

    def write(self, text):
        self.parts.append(text)


sink = Sink()
print("a", 2, [3], sep="-", end="|", file=sink)
print(file=sink)
print("", file=sink, end="")
print(sink.parts)
print("x", file=None)
try:
    print("a", sep=1)
except TypeError as e:
    print("TypeError", e)
try:
    print("a", end=[])
except TypeError as e:
    print("TypeError", e)


class Bad:
    def __str__(self):
        raise ValueError("no text")


try:
    print("before", Bad(), "after")
except ValueError as e:
    print()
    print("ValueError", e)

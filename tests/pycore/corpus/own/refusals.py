# Where the core differs from CPython on purpose: built-in bases other than
# object, list, dict and the exceptions are refused.
for base in (int, str, tuple, float, set, bool, range):
    try:
        class Sub(base):
            pass
    except TypeError as e:
        print("TypeError:", e)
class Fine(list, object):
    pass
print(Fine([1]) + [2])
try:
    class Both(list, dict):
        pass
except TypeError as e:
    print("TypeError:", e)
class Ctx:
    def __enter__(self):
        return self
    def __exit__(self, t, v, tb):
        print("exit", t.__name__, v, tb)
        return True
with Ctx():
    raise KeyError("k")

# Names read through keys made apart from the code (module attributes and
# builtins, globals entered under equal str objects built at run time),
# replaced and removed while a loop reads them.
import math


def reads():
    out = []
    for i in range(8):
        out.append((abs(-i), len("ab" * i), gvalue, math.pi > 3, math.sqrt(i * i)))
        if i == 2:
            globals()["".join(["a", "bs"])] = lambda v: "shadow"
        elif i == 3:
            del globals()["ab" + "s"]
        elif i == 4:
            globals()["g" + "value"] = "rebuilt"
        elif i == 6:
            globals()["len"] = lambda s: -1
    return out


globals()["gval" + "ue"] = "built"
print(reads())
del globals()["len"]
print(len("abc"), abs(-3))

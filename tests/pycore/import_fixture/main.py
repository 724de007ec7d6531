import m
import m as m2
from m import *
print(m is m2, value, helper(), m.value)
try:
    _hidden
except NameError as e:
    print("NameError", e)
for name in ['sub/x', '..', 'sub\\x', 'pre', 'pkg', 'nosuch']:
    try:
        __import__(name)
    except ImportError as e:
        print("ImportError", name)
try:
    import bad
except ZeroDivisionError as e:
    print("bad failed:", e)
import bad

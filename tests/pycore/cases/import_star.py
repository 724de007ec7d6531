# The catalog's "from math import *" and "import math": the same functions
# either way, and math.pow shadowing the built-in pow.
from math import *
import math
print(sqrt(2) == math.sqrt(2), pi, e, floor(-2.5), ceil(2.1), pow(2, 10), fabs(-3))
print(log(8, 2), log10(1000), atan2(1, 1), frexp(10.0), ldexp(0.625, 4), modf(3.25))
from random import randint, random as rnd
print(type(randint(1, 6)).__name__, 0.0 <= rnd() < 1.0)
x = 5
import __main__
print(__main__.x, __main__.__name__)

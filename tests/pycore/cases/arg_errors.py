# Wrong argument counts and unknown keywords for every function of the
# library: the TypeError texts are CPython's.
import math
import random
fns = []
for n in ["sqrt", "pow", "exp", "log", "log10", "cosh", "sinh", "tanh", "cos", "sin", "tan", "acos", "asin",
          "atan", "atan2", "ceil", "fabs", "floor", "fmod", "frexp", "ldexp", "modf"]:
    fns.append(("math." + n, getattr(math, n), 1))
for n in ["getrandbits", "seed", "randrange", "randint", "choice", "random", "uniform"]:
    fns.append(("random." + n, getattr(random, n), 1))
for n in ["capitalize", "center", "count", "endswith", "find", "format", "index", "isalnum", "isalpha", "isdigit",
          "islower", "isspace", "isupper", "join", "ljust", "lower", "lstrip", "partition", "replace", "rfind",
          "rindex", "rjust", "rpartition", "rsplit", "rstrip", "split", "splitlines", "startswith", "strip",
          "swapcase", "title", "upper", "zfill"]:
    fns.append(("str." + n, getattr("abc", n), "x"))
for f in [__import__, all, any, bin, chr, dir, divmod, eval, exec, getattr, setattr, globals, hasattr, hash, hex,
          id, locals, oct, ord, pow, round]:
    fns.append((f.__name__ if False else repr(f), f, 1))
for name, f, arg in fns:
    results = []
    for count in [0, 1, 2, 3, 4, 6]:
        try:
            f(*[arg] * count)
            results.append("ok")
        except TypeError as e:
            results.append(str(e))
        except Exception as e:
            results.append("other")
    try:
        f(zz=1)
        results.append("ok")
    except TypeError as e:
        results.append(str(e))
    except Exception:
        results.append("other")
    print(name, results)

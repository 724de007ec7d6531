#!/usr/bin/env python3
"""Random format specs and printf-style formats against python3.

Writes seeded scripts of random '{:SPEC}'.format(v) and '%FLAGS' % v cases
over ints, floats and strs (specials included) and compares the core's
output with python3's through compare_python3.py. '_' grouping, 'n' and
'%a', which the core refuses on purpose, are left out.

usage: format_random.py PYCORE_RUN
"""
import os
import random
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from orvcheck import sample  # noqa: E402

SPEC_CHARS = "<>^=+- #0,.123456789.eEfFgGdxXobcs%rq!:é"
VALUES = ["0", "-0.0", "1.5", "-2.5", "2.675", "1e-7", "1e16", "123456.789", "float('inf')", "float('nan')",
          "7", "-255", "2**70", "True", "'abc'", "'é'", "None", "5e-324", "0.1", "999.5", "-1e300", "12345678"]


def script(seed):
    rnd = random.Random(seed)
    lines = ["def show(f):", "    try:", "        print(repr(f()))", "    except Exception as e:",
             "        print(type(e).__name__, e)"]
    cases = []
    for _ in range(3000):
        spec = "".join(rnd.choice(SPEC_CHARS) for _ in range(rnd.randint(0, 6)))
        v = rnd.choice(VALUES)
        case = ["show(lambda: (%r).format(%s))" % ("{:" + spec + "}", v)]
        pf = "%" + "".join(rnd.choice("-+ #0123456789.*") for _ in range(rnd.randint(0, 4)))
        pf += rnd.choice("sdioxXeEfFgGcr%q")
        stars = [rnd.choice(["3", "-2", "1", "0"]) for _ in range(pf.count("*"))]
        cases.append(case + ["show(lambda: %r %% (%s,))" % (pf, ", ".join(stars + [v]))])
    lines += [line for case in sample(cases) for line in case]
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    with tempfile.TemporaryDirectory() as tmp:
        paths = []
        for seed in (1, 2, 3):
            p = os.path.join(tmp, "format_random_%d.py" % seed)
            with open(p, "w", encoding="utf-8") as f:
                f.write(script(seed))
            paths.append(p)
        return subprocess.call([sys.executable, os.path.join(HERE, "compare_python3.py"), sys.argv[1]] + paths)


if __name__ == "__main__":
    sys.exit(main())

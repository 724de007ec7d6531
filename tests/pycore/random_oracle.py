#!/usr/bin/env python3
"""The random module's rules in Python, compared with the core's output.

The generator is Yasmarang (public domain): u32 pad, n, d and u8 dat, all
arithmetic mod 2**32; the start state 0xEDA4BABA, 69, 233, 0. seed(a) sets
pad = a mod 2**32, n = 69, d = 233, dat = 0; `pycore-run --pad P` sets only
the pad, as the shell does at start. The derived functions:
  getrandbits(k)  0 <= k <= 32; 0 without a draw, else draw >> (32 - k)
  random()        (draw >> 5) * 2**26 + (draw >> 6), over 2**53
  randrange       w = len(range(...)); k = bit length of w - 1; k bits (more
                  than 32: ceil(k/32) draws, most significant first, shifted
                  down to k bits), drawn again while >= w; start + r * step
  randint(a, b)   randrange(a, b + 1)
  choice(s)       s[randrange(len(s))]
  uniform(a, b)   a + (b - a) * random()

usage: random_oracle.py PYCORE_RUN
"""
import subprocess
import sys

M32 = 0xFFFFFFFF


class Yasmarang:
    def __init__(self, pad=0xEDA4BABA):
        self.pad, self.n, self.d, self.dat = pad, 69, 233, 0

    def seed(self, a):
        self.pad, self.n, self.d, self.dat = a % 2**32, 69, 233, 0

    def draw(self):
        self.pad = (self.pad + self.dat + self.d * self.n) & M32
        self.pad = ((self.pad << 3) + (self.pad >> 29)) & M32
        self.n = self.pad | 2
        self.d = (self.d ^ (((self.pad << 31) + (self.pad >> 1)) & M32)) & M32
        self.dat = (self.dat ^ ((self.pad & 0xFF) ^ (self.d >> 8) ^ 1)) & 0xFF
        return (self.pad ^ (self.d << 5) ^ (self.pad >> 18) ^ (self.dat << 1)) & M32

    def getrandbits(self, k):
        if k < 0 or k > 32:
            raise ValueError
        return 0 if k == 0 else self.draw() >> (32 - k)

    def random(self):
        a = self.draw() >> 5
        b = self.draw() >> 6
        return (a * 67108864.0 + b) / 9007199254740992.0

    def below(self, w):
        k = (w - 1).bit_length()
        while True:
            if k <= 32:
                r = self.getrandbits(k)
            else:
                words = (k + 31) // 32
                r = 0
                for _ in range(words):
                    r = (r << 32) | self.draw()
                r >>= 32 * words - k
            if r < w:
                return r

    def randrange(self, start, stop=None, step=1):
        if stop is None:
            start, stop = 0, start
        if step == 0:
            raise ValueError("zero step for randrange()")
        w = (stop - start + step - 1) // step if step > 0 else (start - stop - step - 1) // -step
        w = max(w, 0)
        if w == 0:
            raise ValueError("empty range for randrange()")
        return start + self.below(w) * step

    def randint(self, a, b):
        return self.randrange(a, b + 1)

    def choice(self, s):
        return s[self.below(len(s))]

    def uniform(self, a, b):
        return a + (b - a) * self.random()


SCRIPT = """import random
def run():
    out = []
    out.append([random.getrandbits(32) for _ in range(200)])
    out.append([random.getrandbits(k) for k in range(33)])
    out.append([random.random() for _ in range(20)])
    out.append([random.randrange(10) for _ in range(50)])
    out.append([random.randrange(-5, 50, 3) for _ in range(50)])
    out.append([random.randrange(10**20) for _ in range(20)])
    out.append([random.randrange(50, -5, -7) for _ in range(20)])
    out.append([random.randint(1, 6) for _ in range(50)])
    out.append([random.choice('abcdef') for _ in range(50)])
    out.append([random.uniform(-1, 1) for _ in range(20)])
    for line in out:
        print(line)
print(random.getrandbits(32))
run()
for s in (0, 1, 2**32 + 5, -7):
    random.seed(s)
    run()
for bad in ("random.getrandbits(33)", "random.getrandbits(-1)", "random.randrange(0)", "random.randrange(5, 5)",
            "random.randrange(1.5)", "random.randrange(1, 5, 0)", "random.choice([])", "random.choice('')",
            "random.seed('a')", "random.randint(3, 2)"):
    try:
        eval(bad)
        print(bad, 'no error')
    except Exception as e:
        print(bad, type(e).__name__, e)
"""


def expected(pad):
    g = Yasmarang(pad)
    lines = []

    def run():
        lines.append(repr([g.getrandbits(32) for _ in range(200)]))
        lines.append(repr([g.getrandbits(k) for k in range(33)]))
        lines.append(repr([g.random() for _ in range(20)]))
        lines.append(repr([g.randrange(10) for _ in range(50)]))
        lines.append(repr([g.randrange(-5, 50, 3) for _ in range(50)]))
        lines.append(repr([g.randrange(10**20) for _ in range(20)]))
        lines.append(repr([g.randrange(50, -5, -7) for _ in range(20)]))
        lines.append(repr([g.randint(1, 6) for _ in range(50)]))
        lines.append(repr([g.choice('abcdef') for _ in range(50)]))
        lines.append(repr([g.uniform(-1, 1) for _ in range(20)]))
    lines.append(repr(g.getrandbits(32)))
    run()
    for s in (0, 1, 2**32 + 5, -7):
        g.seed(s)
        run()
    lines += [
        "random.getrandbits(33) ValueError number of bits must be at most 32",
        "random.getrandbits(-1) ValueError number of bits must be non-negative",
        "random.randrange(0) ValueError empty range for randrange()",
        "random.randrange(5, 5) ValueError empty range for randrange()",
        "random.randrange(1.5) TypeError 'float' object cannot be interpreted as an integer",
        "random.randrange(1, 5, 0) ValueError zero step for randrange()",
        "random.choice([]) IndexError Cannot choose from an empty sequence",
        "random.choice('') IndexError Cannot choose from an empty sequence",
        "random.seed('a') TypeError seed must be an int, not str",
        "random.randint(3, 2) ValueError empty range for randrange()",
    ]
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    core = sys.argv[1]
    # the published first draws of the start state
    g = Yasmarang()
    first = [g.draw() for _ in range(3)]
    assert first == [0xBF5B0806, 0x7334585E, 0xBC0C7B9D], [hex(x) for x in first]
    failed = 0
    for pad, args in ((0xEDA4BABA, []), (4660, ["--pad", "4660"])):
        p = subprocess.run([core] + args + ["-c", SCRIPT], capture_output=True, timeout=120)
        got = p.stdout.decode()
        want = expected(pad)
        if p.returncode or got != want:
            failed += 1
            print("FAIL pad %d (exit %d) %s" % (pad, p.returncode, p.stderr.decode()[-300:]))
            for i, (a, b) in enumerate(zip(got.split("\n") + ["<missing>"], want.split("\n"))):
                if a != b:
                    print("  line %d\n    got:  %s\n    want: %s" % (i + 1, a[:200], b[:200]))
                    break
        else:
            print("ok   pad %d: %d lines" % (pad, want.count("\n")))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

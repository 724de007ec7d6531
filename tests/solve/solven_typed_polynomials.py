#!/usr/bin/env python3
"""SolveN( on integer polynomials typed two ways: expanded with ^, the
square key and implicit products, and as a product of linear factors. Both
go through the same linear-to-2-D conversion and must give the same roots.
Seeded, and every line is asked of the probe in one call."""
import random
import subprocess
import sys

PROBE = sys.argv[1]
COUNT = 300
rng = random.Random(8136)


def expand(lead, roots):
    coeffs = [lead]  # highest power first
    for r in roots:
        nxt = coeffs + [0]
        for i, c in enumerate(coeffs):
            nxt[i + 1] -= c * r
        coeffs = nxt
    return coeffs


def power_text(k):
    if k == 1:
        return "X"
    if k == 2:
        return rng.choice(["X^<2>", "X^2", "XX"])
    if k == 3:
        return rng.choice(["X^3", "X^<2>X", "XX^<2>"])
    return rng.choice(["X^4", "X^<2>X^<2>", "(X^<2>)^<2>"])


def expanded_text(coeffs):
    degree = len(coeffs) - 1
    out = ""
    for i, c in enumerate(coeffs):
        k = degree - i
        if c == 0:
            continue
        sign = "-" if c < 0 else ("+" if out else "")
        mag = abs(c)
        if k == 0:
            out += f"{sign}{mag}"
        else:
            out += sign + ("" if mag == 1 else str(mag)) + power_text(k)
    return out


def product_text(lead, roots):
    out = "" if lead == 1 else ("-" if lead == -1 else str(lead))
    for r in roots:
        out += "X" if r == 0 else f"(X{'-' if r > 0 else '+'}{abs(r)})"
    return out


cases = []
for _ in range(COUNT):
    degree = rng.randint(1, 4)
    roots = [rng.randint(-9, 9) for _ in range(degree)]
    lead = rng.choice([-3, -2, -1, 1, 1, 1, 2, 3])
    cases.append((expanded_text(expand(lead, roots)), product_text(lead, roots), sorted(set(roots))))

lines = []
for expanded, product, _ in cases:
    lines += [f"SolveN({expanded})", f"SolveN({product})"]
out = subprocess.run([PROBE, "calc", "--set", "98=0", *lines], capture_output=True, text=True, timeout=120)
answers = [line.rsplit(" slots=", 1)[0] for line in out.stdout.splitlines()]
if len(answers) != len(lines):
    print(f"expected {len(lines)} answers, got {len(answers)}: {out.stderr}")
    sys.exit(1)


def values(answer):
    words = answer.split()
    return [float(w) for w in words[2:]] if words and words[0] == "L" else None


failures = []
for i, (expanded, product, roots) in enumerate(cases):
    got, want = answers[2 * i], answers[2 * i + 1]
    found = values(got)
    if got != want or found is None or any(v not in roots for v in found):
        failures.append(f"{expanded}: {got} | {product}: {want} | roots {roots}")
for f in failures[:20]:
    print(f)
print(f"{len(failures)} of {COUNT} polynomials differ")
sys.exit(1 if failures else 0)

"""Financial lines asked of `orvantis-probe calc` in one call: the answers
without their slot counts, a real answer read back as a Decimal, a Decimal
written as calculation-line text."""
import subprocess
from decimal import Decimal as D


def calc(probe, sets, lines):
    args = [probe, "calc"]
    for s in sets:
        args += ["--set", s]
    out = subprocess.run(args + lines, capture_output=True, text=True, check=True).stdout.splitlines()
    assert len(out) == len(lines), out
    return [line.rsplit(" slots=", 1)[0] for line in out]


def real(text):
    return D(text[2:]) if text.startswith("R ") else None


def signed(x):
    """A number as calculation-line text: no exponent, (-) for the sign."""
    return format(x, "f").replace("-", "(-)")

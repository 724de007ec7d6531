"""One `orvantis-probe geo` run over a table of (call, expected) cases, the
way the Geometry check scripts drive the probe: every call goes in on
standard input, with a Documents folder of its own; each printed result
(the text after ` -> `) is compared with its expected string, or handed to
its check function (through `parse` first). Failures go to orvcheck's tally.
"""
import os
import struct
import sys
import tempfile
from decimal import Decimal

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "geometry"))
from orvcheck import check, run  # noqa: E402
from geo_constants import record  # noqa: E402  (the working-form bytes of a number)


def probe_lines(probe, calls, options=(), silent=0):
    """The result lines of one `geo` run over the calls, of which `silent`
    print nothing (functions of the call table without a result)."""
    with tempfile.TemporaryDirectory() as documents:
        env = dict(os.environ, ORVANTIS_DOCUMENTS=documents)
        r = run([probe, "geo", *options, "-"], input="\n".join(calls) + "\n", text=True, env=env)
    check(r.returncode == 0, "geo exited %d: %s" % (r.returncode, r.stderr))
    lines = r.stdout.splitlines()
    check(len(lines) == len(calls) - silent, "%d lines for %d calls" % (len(lines), len(calls) - silent))
    return [line.split(" -> ", 1)[-1] for line in lines]


def run_cases(probe, cases, parse=lambda got: got, options=()):
    """Checks every case (a case expecting None prints nothing); returns the
    results in order."""
    silent = sum(1 for _, want in cases if want is None)
    results = probe_lines(probe, [c for c, _ in cases], options, silent)
    for (call, want), got in zip([c for c in cases if c[1] is not None], results):
        ok = got == want if isinstance(want, str) else bool(want(parse(got)))
        check(ok, "%s: %r" % (call, got[:400]) + (", expected %r" % want if isinstance(want, str) else ""))
    return results


def stored(value):
    """A value as an archive holds it: bytes 0-9, then the exponent word
    high byte first."""
    b = record(Decimal(value))
    return bytes(b[:10]) + bytes([b[11], b[10]])


def dataset_record(wide, capacity, values):
    """A data-set record in hex: capacity, count, the values."""
    form = ">II" if wide else ">HH"
    return (struct.pack(form, capacity, len(values)) + b"".join(stored(v) for v in values)).hex().upper()

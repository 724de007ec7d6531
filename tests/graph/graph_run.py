"""One `orvantis-probe graph` run for the graph checks: a Documents folder
of its own, the answers after the opening calls, the trace and the shot."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import png_rgb_rows  # noqa: E402


def check(ok, what):
    if not ok:
        raise AssertionError(what)


class GraphRun:
    """`results` the answers after `opening`, `stdout` all the output,
    `trace` the whole trace and `texts` its TEXT lines, `rows` the shot
    (None without one), `docs` the run's Documents folder."""

    def __init__(self, probe, opening, *ops, keys=None, shot=True, prefix="orv_graph_"):
        self.docs = docs = tempfile.mkdtemp(prefix=prefix)
        trace, png = os.path.join(docs, "t.txt"), os.path.join(docs, "s.png")
        args = [probe, "graph", *opening, *ops, "--documents", docs, "--clock", "virtual", "--timeout", "30",
                "--trace", trace] + (["--shot", png] if shot else [])
        if keys:
            args += ["--keys", keys]
        r = subprocess.run(args, capture_output=True, text=True, timeout=60,
                           env=dict(os.environ, ORVANTIS_DOCUMENTS=docs))
        check(r.returncode == 0, "%s exited %d: %s" % (ops, r.returncode, r.stderr))
        self.stdout = r.stdout
        self.results = [l.split(" -> ", 1)[1] for l in r.stdout.splitlines() if " -> " in l][len(opening):]
        with open(trace, encoding="utf-8") as f:
            self.trace = f.read()
        self.texts = [l for l in self.trace.splitlines() if l.startswith("TEXT ")]
        self.rows = png_rgb_rows(png) if shot else None

"""One `orvantis-probe scene popup` run for the checks from outside:
English messages, a Documents folder of its own, the virtual clock; the
answers of the calls, the TEXT lines of the trace and the shot's bytes."""
import os
import subprocess
import tempfile


class PopupScene:
    """`results` the answers of the calls after the language, `texts` the
    trace's TEXT lines, `shot` the PNG's bytes (None without one)."""

    def __init__(self, probe, *calls, keys=None, shot=False):
        docs = tempfile.mkdtemp(prefix="orv_scene_")
        trace, png = os.path.join(docs, "t.txt"), os.path.join(docs, "s.png")
        args = [probe, "scene", "popup", "msg_set_language 0", *calls, "--documents", docs, "--clock", "virtual",
                "--timeout", "60", "--trace", trace] + (["--shot", png] if shot else [])
        if keys:
            args += ["--keys", keys]
        r = subprocess.run(args, capture_output=True, text=True, timeout=90)
        if r.returncode != 0:
            raise AssertionError("%s exited %d: %s" % (calls, r.returncode, r.stderr))
        self.results = [l.split(" -> ", 1)[1] for l in r.stdout.splitlines() if " -> " in l][1:]
        with open(trace, encoding="utf-8") as f:
            self.texts = [l for l in f.read().splitlines() if l.startswith("TEXT ")]
        self.shot = open(png, "rb").read() if shot else None

    def at(self, x, y, text):
        """Whether `text` was drawn at (x, y) (whole-screen y)."""
        return any(l.startswith("TEXT x=%d y=%d " % (x, y)) and l.endswith('"%s"' % text) for l in self.texts)

    def drawn(self, text):
        """Whether a drawn text holds `text`."""
        return any(text in l.split('"', 1)[-1] for l in self.texts)

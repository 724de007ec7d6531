#!/usr/bin/env python3
"""The whole graph screen from outside: `orvantis-probe graph` prepares the
screen (grid, axes, scale numbers), draws Y1 = X^2 on the INITIAL window,
saves it as a picture file and loads that file back as the background.
Shots and picture files are read here with models of their own.

usage: graph_screen_check.py ORVANTIS-PROBE"""
import decimal
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import png_rgb_rows, stored_real as real  # noqa: E402

decimal.getcontext().prec = 15
D = decimal.Decimal
BLACK, BLUE, CYAN = (0, 0, 0), (0, 0, 248), (0, 252, 248)
PICT = '"\\\\fls0\\Pict\\Pict01.g3p"'
Y1 = ['graph_func_set_text "X^<2>" 1', "graph_func_set_type 1 264", "graph_func_change_flags 1 1 128"]
SCREEN = ["vwin_setup 1", "graph_load_display_options", "graph_build_func_table 128", "graph_draw_screen",
          "graph_draw_run"]


def check(ok, what):
    if not ok:
        raise AssertionError(what)


class Run:
    """One probe run in a Documents folder of its own (kept with `docs`)."""

    def __init__(self, probe, *ops, docs=None, keys=None):
        self.docs = docs or tempfile.mkdtemp(prefix="orv_graph_screen_")
        shot, trace = os.path.join(self.docs, "s.png"), os.path.join(self.docs, "t.txt")
        for f in (shot, trace):
            if os.path.exists(f):
                os.remove(f)
        args = [probe, "graph", *ops, "--timeout", "20", "--shot", shot, "--trace", trace]
        if keys:
            args += ["--keys", keys]
        r = subprocess.run(args, capture_output=True, text=True, timeout=60,
                           env=dict(os.environ, ORVANTIS_DOCUMENTS=self.docs))
        if r.returncode != 0:
            raise AssertionError("%s exited %d: %s" % (ops, r.returncode, r.stderr))
        self.lines = r.stdout.splitlines()
        self.rows = png_rgb_rows(shot)
        with open(trace, encoding="utf-8") as f:
            self.trace = f.read().splitlines()

    def results(self):
        return [l.split(" -> ", 1)[1] for l in self.lines if " -> " in l]

    def px(self, column, work_row):
        return self.rows[work_row + 24][column]

    def codes(self):
        """The work area as 3-bit colour codes, two a byte, as a picture holds it."""
        out = bytearray()
        for r in range(192):
            row = self.rows[r + 24]
            for c in range(0, 384, 2):
                a, b = (code(row[c]), code(row[c + 1]))
                out.append(a << 4 | b)
        return bytes(out)

    def file(self, name):
        return os.path.join(self.docs, "Brenu", "Sample Tavrox", *name.split("\\"))

    def close(self):
        shutil.rmtree(self.docs, ignore_errors=True)


def code(rgb):
    return (rgb[0] >= 128) * 4 + (rgb[1] >= 128) * 2 + (rgb[2] >= 128)


def screen(probe):
    run = Run(probe, *Y1, *SCREEN)
    try:
        check(run.results()[-2:] == ["0", "0"], "screen and run: %s" % run.results()[-2:])
        for c in range(3, 382):
            check(run.px(c, 96) in (BLACK, BLUE), "X axis at column %d: %s" % (c, run.px(c, 96)))
        for r in range(20, 190):
            check(run.px(192, r) in (BLACK, BLUE), "Y axis at row %d: %s" % (r, run.px(192, r)))
        for c in range(12, 373, 30):
            if c == 192:
                continue
            cyan = sum(run.px(c, r) == CYAN for r in range(3, 190))
            check(cyan >= 0.8 * 187, "grid column %d: %d cyan rows" % (c, cyan))
        check(run.px(222, 66) == BLUE and run.px(162, 66) == BLUE, "X^2 through (+-1, 1)")
        small = [l.split('"', 1)[1].rstrip('"') for l in run.trace if " small " in l and int(l.split()[2][2:]) == 123]
        want = ["\u2212%d" % k for k in range(6, 0, -1)] + [str(k) for k in range(1, 7)]
        check(small == want, "X scale numbers: %s" % small)
        check(not any(l.endswith('"0"') for l in run.trace), "a scale number 0")
        check(any(' medium "Y1' in l for l in run.trace), "no formula line Y1")
    finally:
        run.close()


def nice_model(w):
    e = w.adjusted()
    s = D(1).scaleb(e)
    q = w / s
    if q < 2:
        s = s / 10
    elif q == 2:
        s = s / 2
    if w / s >= 18:
        s = s * 2
    return s


def nice_scale(probe):
    rnd = random.Random(4711)
    widths = ["12.6", "20", "19.9", "50", "1080"] + ["%.3g" % (rnd.uniform(1, 9.99) * 10 ** rnd.randint(-3, 5))
                                                    for _ in range(20)]
    run = Run(probe, *["graph_nice_scale R %s" % w for w in widths])
    try:
        got = [real(r.split("real=")[1]) for r in run.results()]
        check(got[:5] == [1, 5, 2, 10, 100], "nice scales: %s" % got[:5])
        for w, g in zip(widths, got):
            check(g == nice_model(D(w)), "nice scale of %s: %s, model %s" % (w, g, nice_model(D(w))))
    finally:
        run.close()


def picture(probe):
    run = Run(probe, *Y1, *SCREEN, "graph_refresh_screen", "vwin_read", "graph_pict_save_file %s 1" % PICT)
    try:
        res = run.results()
        check(res[-1] == "0 declined=0", "save: %s" % res[-1])
        window = bytes.fromhex(res[-2].split("record=")[1])
        with open(run.file("Pict\\Pict01.g3p"), "rb") as f:
            data = f.read()
        head = bytes(255 - b for b in data[:32])
        check(head[:8] == b"DOROvovo" and head[8] == 0x7D, "storage header: %r" % head[:9])
        check(data[32:34] == b"CP", "picture header")
        length, _, flags = struct.unpack(">IHH", data[48:56])
        blocks = struct.unpack(">5I", data[56:76])
        L = blocks[0] - 24
        check(flags == 9 and blocks[3] == 140 and length == L + 316 and len(data) == L + 348,
              "lengths: flags %d blocks %s length %d size %d" % (flags, blocks, length, len(data)))
        check(struct.unpack(">I", head[16:20])[0] == L + 348, "storage header size")
        img = data[184:204]
        fields = (img[:4],) + struct.unpack(">IHHHHBBH", img[4:20])
        check(fields == (b"0100", L + 4, 0, 384, 192, 3, 1, 0, 0), "image block: %s" % (fields,))
        check(struct.unpack(">I", data[204:208])[0] == L, "stream size")
        pixels = zlib.decompress(data[208:208 + L])
        check(pixels == run.codes(), "pixels equal the shot's codes")
        state = data[208 + L:]
        check(state[:4] == b"0100" and struct.unpack(">I", state[4:8])[0] == 132 and len(state) == 140, "state block")
        # Plain reals keep their byte order in the file.
        check(state[8:] == window, "state block holds VWIN")
        codes = run.codes()
    finally:
        docs = run.docs
    # Declining the overwrite question leaves the file as it was.
    again = Run(probe, "graph_draw_background_image 0", "graph_pict_save_file %s 0" % PICT, docs=docs, keys="F6")
    with open(again.file("Pict\\Pict01.g3p"), "rb") as f:
        check(f.read() == data, "declined overwrite changed the file")
    check(again.results()[-1] == "0 declined=1", "declined: %s" % again.results()[-1])
    back = Run(probe, "graph_pict_load_file %s" % PICT, "graph_draw_background_image 0", docs=docs)
    try:
        check(back.results()[0] == "0", "load: %s" % back.results()[0])
        check(back.codes() == codes, "the background equals the saved picture")
    finally:
        back.close()


def outside(probe):
    docs = tempfile.mkdtemp(prefix="orv_graph_screen_")
    os.makedirs(os.path.join(docs, "Brenu", "Sample Tavrox"), exist_ok=True)
    run = Run(probe, 'var_store_background "\\\\fls0\\..\\..\\x.g3p"', "setup 44 21", "graph_background_depth",
              "graph_background_load 0", "graph_background_state", docs=docs)
    try:
        res = run.results()
        check(res[2:4] == ["4", "0"], "outside path: %s" % res)
        check(res[4].startswith("0 format=0 flags=0"), "nothing loaded: %s" % res[4])
    finally:
        run.close()


def dialogs(probe):
    """The refresh confirmation ignores other keys; the value popup gives a
    value only when EXE ends it."""
    run = Run(probe, "graph_confirm_popup", "graph_confirm_popup", "gscr_input_value_popup 0 0 0",
              "gscr_input_value_popup 0 65 0", "gscr_input_value_popup 0 0 0", keys="1 F1 F6 2 DOT 5 EXE 3 MUL 4 EXE 7 EXIT")
    try:
        res = run.results()
        check(res[:2] == ["1", "0"], "confirmation: %s" % res[:2])
        check([real(r.split("value=")[1]) for r in res[2:4]] == [D("2.5"), 12], "values: %s" % res[2:4])
        check(res[4] == "-2 value=" + "0" * 48, "EXIT leaves the value: %s" % res[4])
        texts = [l.split('"')[1] for l in run.trace if " large " in l]
        check(texts[:5] == [" OK to refresh", " background", " V-Window?", "   Yes:[F1]      ", "   No :[F6]      "],
              "confirmation lines: %s" % texts[:5])
        check("Enter Value" in texts and "  Step:" in texts and "   A:" in texts, "value popup lines")
    finally:
        run.close()


def main(argv):
    probe = argv[1]
    for part in (screen, nice_scale, picture, outside, dialogs):
        part(probe)
    print("graph screen checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

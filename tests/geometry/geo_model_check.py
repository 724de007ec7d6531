#!/usr/bin/env python3
"""The Geometry model from outside (orvantis-probe scene geodoc): a point's
stored record and 200 random flag-word triples against a Python encoding of
the flag blocks, bit-field blocks, names of the lettering schemes and the
generator record, the factory's tags, list items cut short or with a bad
first reference, removed objects, the name cut and a drawn point.

usage: geo_model_check.py ORVANTIS-PROBE
"""
import os
import random
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, png_rgb_rows  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from geo_records import flag_bytes, geodoc_results, geodoc_scene, item_bytes, point_record  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="geo_model_")


def scene(lines, *options):
    return geodoc_scene(PROBE, TMP, lines, *options)


def results(lines, *options):
    return geodoc_results(PROBE, TMP, lines, *options)


def check_point_record():
    out = results(["point 1 2 A", "wobj T #1", "item T"])
    check(out[1] == "0 size=51", "point record size: %s" % out[1])
    want = b"\x00\x01" + point_record("A", "1", "2", (0x0009, 0x9064, 0x0C06))
    check(out[2].startswith("type=212 size=52"), "point item: %s" % out[2])
    check(item_bytes(out[2]) == want + b"\x00", "point item bytes: %s" % out[2])


def check_random_flags():
    rng = random.Random(2026)
    lines, triples = [], []
    for k in range(200):
        fw = (rng.randrange(65536), rng.randrange(65536), rng.randrange(65536))
        triples.append(fw)
        lines += ["point %d 1" % k, "set #%d fw0 %04X" % (2 * k + 1, fw[0]), "set #%d fw1 %04X" % (2 * k + 1, fw[1]),
                  "set #%d fw2 %04X" % (2 * k + 1, fw[2]), "wobj F #%d" % (2 * k + 1), "item F", "robj F"]
    out = results(lines)
    per = 8  # point, three sets, wobj, item, robj and its show line
    for k, fw in enumerate(triples):
        block = out[k * per:(k + 1) * per]
        stored = item_bytes(block[5])[4:10]
        check(stored == flag_bytes(fw), "flag bytes of %04X,%04X,%04X: %s" % (fw + (stored.hex(),)))
        shown = block[7].split(" fw=")[1].split(" ")[0].split(",")
        back = tuple(int(v, 16) for v in shown)
        check((back[0] & ~0x1000) == (fw[0] & ~0x1000) and back[1:] == fw[1:],
              "flag words read back %s for %04X,%04X,%04X" % (shown, fw[0], fw[1], fw[2]))


def alpha(first, count, i):
    f = ord(first)
    if i < count:
        return chr(f + i)
    q = i // count
    if q < count:
        q -= 1
    return alpha(first, count, q) + alpha(first, count, i % count)


def check_bits_and_names():
    lines = ["bits b:2 12:0xABC 5:0x1F |", "bits b:2 6:0x3F 3:5 |", "bits b:1 2:3 2:1 |"]
    cases = [("A", 26, i) for i in (0, 25, 26, 27, 51, 52, 675, 676, 701, 702)] + [("r", 6, 35), ("r", 6, 36)]
    lines += ["alpha %s %d %d" % c for c in cases]
    lines += ["gen write N", "item N", "gen next 3", "gen next 3", "gen next 3", 'gen release "C"', "gen next 3",
              'gen release "A"', "gen next 3"]
    out = results(lines)
    check(out[:3] == ["AB C0 F8 00", "FE 80", "D0"], "bit blocks: %s" % out[:3])
    for c, got in zip(cases, out[3:3 + len(cases)]):
        check(got == '"%s"' % alpha(*c), "alpha %s: %s" % (c, got))
    at = 3 + len(cases)
    check(out[at] == "0 size=60", "generator record size: %s" % out[at])
    record = bytes.fromhex("0001000176 0000 000200007200 06 00020000410 01A 00010001 4C0000 00010001430000"
                           "00010001750000 00010001580000 00010001590000 00040001".replace(" ", ""))
    check(item_bytes(out[at + 1]) == record, "generator record: %s" % out[at + 1])
    check(out[at + 2:] == ['"A"', '"B"', '"C"', "0", '"C"', "0", '"D"'], "names given back: %s" % out[at + 2:])


def check_factory():
    tags = [7, 0, 9, 12, 14, 16, 19, 20, 26, 30, 35, 45, 47, 52, 59, 64, 65535]
    out = results(["factory %d" % t for t in tags])
    check(out[0] == "gpoint", "factory 7: %s" % out[0])
    check(all(o == "null" for o in out[1:]), "factory nulls: %s" % out[1:])


def check_lists():
    out = results(["point 1 2", "point 3 4", "point 5 6", "wlist L #1 #2 #3", "item L"])
    whole = item_bytes(out[4])
    cut = whole[:1 + 2 * 51 + 20]
    out = results(["put L2 212 %s" % cut.hex(), "rlist L2", "put R 212 000200070000", "rlist R",
                   "point 1 2", "point 3 4", "point 5 6", "set #1 fw0 2009", "set #2 fw0 2009",
                   "set #3 fw0 2009", "wlist E #1 #2 #3", "item E"])
    check(out[1] == "2 err=25", "cut list: %s" % out[1])
    check(out[5] == "0 err=25", "first reference 2: %s" % out[5])
    check(out[-1] == "type=212 size=4 03 00 00 00", "all removed: %s" % out[-1])


def check_name_and_draw():
    shot = os.path.join(TMP, "point.png")
    trace = os.path.join(TMP, "trace.txt")
    out = results(['point 0 0 A', 'draw #1', 'point 1 1', 'set #2 name "ABCDEFGHIJKLM{E5}{41}"', "show #2"],
                  "--shot", shot, "--trace", trace)
    check('name="ABCDEFGHIJKLM"' in out[-1], "name cut: %s" % out[-1])
    px = png_rgb_rows(shot)
    dark = [(x, y) for y in range(117, 124) for x in range(188, 195) if px[y][x] != (255, 255, 255)]
    check(dark, "no mark near (191, 120)")
    check(px[40][20] == (255, 255, 255), "not white at (20, 40)")
    check(any('"A"' in l for l in open(trace, encoding="utf-8")), "the label A is not traced")


def check_bad_line():
    code, out = scene(["point 1", "factory 7"])
    check(code == 2, "a bad line exits %d" % code)
    check(out[:2] == ["point 1 -> BADARG", "factory 7 -> gpoint"], "bad line: %s" % out[:2])


def main():
    check_point_record()
    check_random_flags()
    check_bits_and_names()
    check_factory()
    check_lists()
    check_name_and_draw()
    check_bad_line()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

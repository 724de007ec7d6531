#!/usr/bin/env python3
"""Text editing in `orvantis-probe scene notr` from outside: pasting long
clipboard texts against a model of the refill rule, copying and pasting a
selection over three strips, deleting over strips, joining and undoing the
join, and the cursor moves over wrapped rows, the strips read back from the
image the probe writes.

usage: check_notr_text.py ORVANTIS-PROBE
"""
import os
import random
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
import notr_image  # noqa: E402
import orvcheck  # noqa: E402
from orvcheck import check, failures  # noqa: E402

PROBE = sys.argv[1]
BREAKS = b" ),-/:>]}"


def refill(text):
    """Strips a paste of text into an empty strip makes: a line is cut at
    the last '. ' place, else behind the last break character, else before
    the byte that does not fit; the bytes behind the cut are read again."""
    lines, line, period, brk, i = [], bytearray(), -1, -1, 0
    while i < len(text):
        c = text[i]
        if len(line) + 1 < 256:
            line.append(c)
            if c == 0x20 and len(line) >= 2 and line[-2] == 0x2E:
                period = len(line)
            if c in BREAKS:
                brk = len(line)
            i += 1
            continue
        cut = period if period > 0 else brk if brk > 0 else len(line)
        i -= len(line) - cut
        lines.append(bytes(line[:cut]))
        line, period, brk = bytearray(), -1, -1
    lines.append(bytes(line))
    return lines


def quoted(text):
    return '"' + "".join("{%02X}" % b for b in text) + '"'


def run(tmp, name, *ops):
    docs = os.path.join(tmp, name)
    os.makedirs(docs)
    image = os.path.join(tmp, name + ".img")
    r = orvcheck.run([PROBE, "scene", "notr", "open TEXT1", *ops, "--image", image, "--documents", docs, "--clock",
                      "virtual", "--keys", "EXIT"], timeout=60)
    check(r.returncode == 0, "%s exits 0: %s" % (name, r.stderr.decode(errors="replace")[:300]))
    with open(image, "rb") as f:
        items = notr_image.items(f.read())
    doc = items.get(("@ROVUV", "TEXT1"), b"\0\0\0\0\0\0\0\0")
    texts = [data.split(b"\0")[0] for _, _, data in notr_image.strips(doc)[1]]
    return r.stdout.decode("latin-1").splitlines(), texts, items


def random_text(rng):
    words = []
    size = rng.randint(260, 700)
    while sum(len(w) for w in words) < size:
        pick = rng.random()
        if pick < 0.55:
            words.append(bytes(rng.choice(b"abcdefghij") for _ in range(rng.randint(1, 12))))
        elif pick < 0.75:
            words.append(b" ")
        elif pick < 0.85:
            words.append(b". ")
        else:
            words.append(bytes([rng.choice(BREAKS)]))
    return b"".join(words)[:size]


def pastes(tmp):
    out, texts, _ = run(tmp, "long", quoted_clip(b"A" * 300), "load 0 0", "key 30036")
    check(texts == [b"A" * 255, b"A" * 45], "300 letters: %s" % [len(t) for t in texts])
    check("key -> 0 cursor=45" in out, "the cursor behind the pasted text: %s" % out[-1:])
    rng = random.Random(4)
    samples = [random_text(rng) for _ in range(30)]
    script = []
    count = 1
    for text in samples:
        script += [quoted_clip(text), "load %d 0" % (count - 1), "key 30036"]
        count += len(refill(text)) - 1
        script.append('insert %d 81 ""' % count)
        count += 1
    out, texts, _ = run(tmp, "random", *script)
    expected = []
    for text in samples:
        expected += refill(text)  # the next text goes into the empty strip behind
    expected.append(b"")
    check(texts == expected, "30 random texts follow the refill rule (%d strips, %d expected)" %
          (len(texts), len(expected)))


def quoted_clip(text):
    return "clip " + quoted(text)


def three_strips():
    return ['replace 0 81 "AAA"', 'insert 1 81 "BBB"', 'insert 2 81 "CCC"']


def selections(tmp):
    out, texts, items = run(tmp, "copy", *three_strips(), "anchor 0 1", "load 2 2", "key 30035",
                            'insert 3 81 ""', "load 3 0", "key 30036")
    clip = items.get(("@REV2", "CLIP"), b"")
    check(clip[:1] == b"\x01" and clip[1:].split(b"\0")[0] == b"AA\rBBB\rCC", "the clipboard: %r" % clip)
    check(texts == [b"AAA", b"BBB", b"CCC", b"AA", b"BBB", b"CC"], "pasted back into three strips: %s" % texts)
    _, texts, _ = run(tmp, "cut", *three_strips(), "anchor 0 1", "load 2 2", "key 30025")
    check(texts == [b"AC"], "the rest joined: %s" % texts)
    out, texts, _ = run(tmp, "cut0", *three_strips(), "anchor 0 0", "load 2 2", "key 30025")
    check(texts == [b"C"] and "key -> -15 cursor=0" in out, "the first strip gone, nothing joined: %s %s" %
          (texts, out[-1:]))


def joins(tmp):
    out, texts, _ = run(tmp, "join", 'replace 0 81 "AB"', 'insert 1 81 "CD"', "load 1 0", "join", "state")
    check(texts == [b"ABCD"] and "join -> 1 cursor=2" in out, "joined: %s %s" % (texts, out))
    out, texts, _ = run(tmp, "rejoin", 'replace 0 81 "AB"', 'insert 1 81 "CD"', "load 1 0", "join", "key 30045",
                        "split")
    check("key -> 27 cursor=2" in out and texts == [b"AB", b"CD"], "undo splits again: %s %s" % (texts, out[-2:]))
    out, texts, _ = run(tmp, "memos", 'replace 0 C1 "AB" m="X"/3', 'insert 1 C1 "CD" m="Y"/2', "load 1 0", "join")
    check(texts == [b"AB", b"CD"] and "join -> 1 cursor=0" in out, "two memos stay apart: %s" % texts)


def moves(tmp):
    text = b"A" * 21 + b" abc"
    out, _, _ = run(tmp, "moves", "replace 0 81 " + quoted(text), "load 0 20", "key 30021", "load 0 0", "key 30020",
                    "load 0 23", "key 30023")
    keys = [line for line in out if line.startswith("key ->")]
    check(keys == ["key -> 1 cursor=22", "key -> 3 cursor=0", "key -> 5 cursor=23"], "moves: %s" % keys)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        pastes(tmp)
        selections(tmp)
        joins(tmp)
        moves(tmp)
    if failures:
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()

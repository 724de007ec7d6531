#!/usr/bin/env python3
"""Two-byte tokens in the function list's editors, both forms, through
`orvantis-probe scene funclist`: seeded walks of LEFT, RIGHT, DEL and digits
over texts that hold every named two-byte token (Xmin, 7F 00, in each),
stored with EXE, against a model of the text as tokens.

The model: RIGHT starts the editor with the cursor before the first token;
DEL takes the token before the cursor (linear form: at the start, the token
under it); a digit goes in at the cursor; math-form arrows wrap, linear ones
stop at the ends. The math form writes out the brackets its calls leave
open (when the list is drawn and on EXE): there the walk starts from the
text as drawn, and texts are compared without their ")" tokens.

usage: funclist_tokens_check.py ORVANTIS-PROBE"""
import os
import random
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from orvcheck import sample  # noqa: E402

NAMES = os.path.join(HERE, "..", "..", "tools", "tokens", "token_names.tsv")
DOCS = tempfile.mkdtemp(prefix="orv_functokens_")
HEADLESS = ["--documents", DOCS, "--clock", "virtual", "--timeout", "60"]
XMIN = 0x7F00
# Template heads: the math form's normalisation makes 2-D templates of them,
# walked there by their boxes (the 2-D editor's own tests walk them as tokens).
TEMPLATE_HEADS = {0x7F26, 0x7F27, 0x7F29, 0x7F5C, 0x7F5D, 0x7F5F, 0x7F85}
LEADS = (0x7F, 0xF9, 0xF7, 0xE5, 0xE6, 0xE7)
FUNCTIONS = 20
TOKENS_PER_TEXT = 8


def two_byte_tokens():
    codes = []
    with open(NAMES, encoding="ascii") as f:
        for line in f:
            if line.startswith("#"):
                continue
            code, kind = line.split("\t")[:2]
            value = int(code, 16)
            if value > 0xFF and value >> 8 in LEADS and kind in ("named", "self"):
                codes.append(value)
    return codes


def token_bytes(tokens):
    out = bytearray()
    for t in tokens:
        if t > 0xFF:
            out.append(t >> 8)
        out.append(t & 0xFF)
    return bytes(out)


def stored_tokens(item_hex):
    """The text of a function item as tokens: after its four header bytes,
    up to the 0 that ends it (a lead byte's second byte, 0 or not, is no
    end)."""
    b = bytes.fromhex(item_hex)[4:]
    tokens, i = [], 0
    while i < len(b) and b[i]:
        tokens.append(b[i] << 8 | b[i + 1] if b[i] in LEADS else b[i])
        i += 2 if b[i] in LEADS else 1
    return tokens


def without_closing(tokens):
    return [t for t in tokens if t != 0x29]


class Model:
    def __init__(self, tokens, linear):
        self.tokens, self.at, self.linear = list(tokens), 0, linear

    def key(self, k):
        n = len(self.tokens)
        if k == "LEFT":
            self.at = self.at - 1 if self.at else (0 if self.linear else n)
        elif k == "RIGHT":
            self.at = self.at + 1 if self.at < n else (n if self.linear else 0)
        elif k == "DEL":
            if self.at:
                self.at -= 1
                del self.tokens[self.at]
            elif self.linear and n:
                del self.tokens[0]
        else:
            self.tokens.insert(self.at, ord(k))
            self.at += 1


def run(probe, form, texts, keys):
    args = [probe, "scene", "funclist", "--lang", "0", "--set", "83=" + form] + HEADLESS
    for n, t in enumerate(texts, 1):
        args += ["--func-hex", "%d=%s" % (n, token_bytes(t).hex())]
    r = subprocess.run(args + ["--keys", keys], capture_output=True, text=True, timeout=120)
    if r.returncode != 0:
        raise AssertionError("form %s exited %d: %s\n%s" % (form, r.returncode, r.stderr[-500:], keys))
    return {int(l.split()[1]): stored_tokens(l.split()[2]) for l in r.stdout.splitlines() if l.startswith("item ")}


def walks(rng, count):
    """`count` seeded walks of 16 keys."""
    return [[rng.choice(["LEFT", "RIGHT", "DEL", str(rng.randrange(10))]) for _ in range(16)] for _ in range(count)]


def walk_batch(probe, form, texts, batch_walks):
    """One run: each function edited in turn by its walk and EXE."""
    linear = form == "1"
    keys, want = [], {}
    for n, (text, walk) in enumerate(zip(texts, batch_walks), 1):
        model = Model(text, linear)
        keys.append("RIGHT")
        for k in walk:
            keys.append(k)
            model.key(k)
        if not model.tokens:  # EXE on an empty line stores nothing
            keys.append("1")
            model.key("1")
        keys.append("EXE")
        want[n] = model.tokens
    got = run(probe, form, texts, " ".join(keys + ["EXIT"]))
    faults = []
    for n, w in want.items():
        g = got.get(n, [])
        if (g != w) if linear else (without_closing(g) != without_closing(w)):
            faults.append("form %s function %d: %s, model %s (text %s)" %
                          (form, n, token_bytes(g).hex(), token_bytes(w).hex(), token_bytes(texts[n - 1]).hex()))
    return faults


CLIP_COPY_PASTE = "RIGHT SHIFT 8 " + "RIGHT " * 6 + "F1 EXE 7 SHIFT 9 EXE EXIT"
# Xmin beside other tokens, key by key: form, function 1, keys, the texts
# stored (hex by function).
LINES = [
    ("0", "X+Xmin+1", "LEFT DEL EXE EXIT", {1: "58897f0089"}),
    ("0", "XXmin", "LEFT DEL EXE EXIT", {1: "58"}),
    ("0", "X+Xmin+1", "LEFT 5 EXE EXIT", {1: "58897f00893135"}),
    ("0", "X+Xmin+1", "RIGHT RIGHT RIGHT DEL EXE EXIT", {1: "587f008931"}),
    ("0", "X+Xmax+1", "RIGHT RIGHT RIGHT DEL EXE EXIT", {1: "587f018931"}),
    ("1", "Xmin+X+1", "RIGHT EXE EXIT", {1: "7f0089588931"}),
    ("1", "Xmin+X+1", "RIGHT RIGHT DEL EXE EXIT", {1: "89588931"}),
    ("0", "Xmin+X+1", CLIP_COPY_PASTE, {1: "7f0089588931", 2: "377f0089588931"}),
    ("1", "Xmin+X+1", CLIP_COPY_PASTE, {1: "7f0089588931", 2: "377f0089588931"}),
]


def lines(probe):
    faults = []
    for form, text, keys, want in LINES:
        args = [probe, "scene", "funclist", "--lang", "0", "--set", "83=" + form, "--func", "1=" + text]
        r = subprocess.run(args + HEADLESS + ["--keys", keys], capture_output=True, text=True, timeout=120)
        got = {int(l.split()[1]): token_bytes(stored_tokens(l.split()[2])).hex()
               for l in r.stdout.splitlines() if l.startswith("item ")}
        if r.returncode != 0 or got != want:
            faults.append("form %s %s, %s: exit %d, %s" % (form, text, keys, r.returncode, got))
    return faults


# The parts a ctest each: the lines, then the walks of one form.
PARTS = {"lines": (), "math": ("0",), "linear": ("1",)}


def main(probe, part):
    codes = two_byte_tokens()
    if len(codes) < 800:
        raise AssertionError("token names: %d codes" % len(codes))
    faults = lines(probe) if part == "lines" else []
    for form in PARTS[part]:
        rng = random.Random(20261215 + int(form))
        walked = [c for c in codes if c != XMIN and (form == "1" or c not in TEMPLATE_HEADS)]
        texts = []
        for i in range(0, len(walked), TOKENS_PER_TEXT - 1):
            text = walked[i:i + TOKENS_PER_TEXT - 1]
            text.insert(rng.randrange(len(text) + 1), XMIN)
            texts.append(text)
        # Xmin alone, twice, first and last beside another two-byte token.
        texts[:0] = [[XMIN], [XMIN, XMIN], [XMIN, 0x7F01], [0x7F01, XMIN]]
        # Each batch's walks drawn in turn, so that a sample of the batches
        # walks them as the whole run does.
        batches = [(texts[i:i + FUNCTIONS], walks(rng, len(texts[i:i + FUNCTIONS])))
                   for i in range(0, len(texts), FUNCTIONS)]
        for batch, batch_walks in sample(batches):
            # Stored as given, brackets written out aside and (math form)
            # an operator without its operands, which the 2-D form may move
            # ("Or Not" reads "Not Or"): the texts as drawn are the walks'
            # starting points.
            start = run(probe, form, batch, "EXIT")
            for n, t in enumerate(batch, 1):
                got = without_closing(start.get(n, []))
                if (got != t) if form == "1" else (sorted(got) != sorted(t)):
                    faults.append("form %s: %s stored as %s" %
                                  (form, token_bytes(t).hex(), token_bytes(start.get(n, [])).hex()))
            try:
                faults += walk_batch(probe, form, [start.get(n, []) for n in range(1, len(batch) + 1)], batch_walks)
            except AssertionError as e:  # a signal: the run's keys
                faults.append(str(e)[:400])
    if faults:
        raise AssertionError("%d faults:\n%s" % (len(faults), "\n".join(faults[:20])))
    print("two-byte tokens (%s) passed" % part)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])

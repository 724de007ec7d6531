#!/usr/bin/env python3
"""Function texts ending in a lone lead byte through `orvantis-probe scene
funclist`, both forms: a lead byte whose second byte would be the text's
terminator is no token, so TEXT + lead is stored, drawn and normalised as
TEXT alone, the same on every run (nothing behind the text is read); Xmin
and If (7F 00, F7 00) before the terminator stay whole.

Parts (a ctest each): `math`, `linear` (texts given with --func-hex, three
runs each), `math_items`, `linear_items` (items put whole into main memory
that end in the lone byte),
`walk` (seeded LEFT, RIGHT, DEL, digit and EXE walks over such texts in the
Graph and the statistics lists against the token model of
funclist_tokens_check.py, started from the text without the lone byte).

usage: funclist_lone_lead_check.py ORVANTIS-PROBE PART"""
import os
import random
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import funclist_tokens_check as tokens  # noqa: E402

LEADS = ["7F", "F7", "F9", "E5", "E6", "E7"]
CONTROLS = ["7F00", "F700"]
ONES = "3189" * 128  # 1+1+...
# The texts before the lead byte, one of each length class; "P" marks a
# parametric one (Xt 1+, Yt 1+).
TEXTS = ["", "31", "3189", "90897F00A9", "3189F7003189", ONES[:506], ONES[:508], "P3189F63189"]
RUNS = 3
LINE = re.compile(r'TEXT x=(\d+) y=(\d+) \S+ "(.*)"$')


def rows(trace, linear):
    """The row drawn last for each label of the trace, by the label's text:
    linear rows follow their label, math rows are drawn before it."""
    out, pending = {}, []
    lines = [LINE.match(l) for l in trace.splitlines()]
    lines = [(int(m.group(1)), int(m.group(2)), m.group(3)) for m in lines if m]
    for i, (x, y, text) in enumerate(lines):
        if x == 0 and y > 24 and re.search(r"\d+[=:]$", text):
            if linear:
                after = lines[i + 1] if i + 1 < len(lines) else None
                out[text[:-1]] = after[2] if after and after[1] == y and after[0] > 0 else ""
            else:
                out[text[:-1]] = "".join(t for _, yy, t in pending if yy == y)
            pending = []
        elif x > 0:
            pending.append((x, y, text))
    return out


def funclist(probe, form, options, keys="EXIT"):
    trace = os.path.join(tokens.DOCS, "trace")
    args = [probe, "scene", "funclist", "--lang", "0", "--set", "83=" + form] + tokens.HEADLESS
    r = subprocess.run(args + options + ["--trace", trace, "--keys", keys], capture_output=True, text=True,
                       timeout=120)
    if r.returncode != 0 or "Sanitizer" in r.stderr or "runtime error" in r.stderr:
        raise AssertionError("form %s exited %d: %s" % (form, r.returncode, r.stderr[-800:]))
    with open(trace, encoding="utf-8", errors="replace") as f:
        drawn = rows(f.read(), form == "1")
    items = {int(l.split()[1]): l.split()[2] for l in r.stdout.splitlines() if l.startswith("item ")}
    refused = {int(l.split()[1]) for l in r.stdout.splitlines() if l.startswith("func ") and "refused" in l}
    return items, drawn, refused


def label_of(drawn, n):
    """The rows of function n (two for a parametric one), by label."""
    return sorted((name, row) for name, row in drawn.items() if re.search(r"\D(\d+)$", name).group(1) == str(n))


def given(probe, form):
    """Acceptance 1: per text class a group of functions (TEXT, TEXT+lead for
    each lead, TEXT+7F00, TEXT+F700), two classes a run, three runs; items
    and rows compared with those of TEXT."""
    faults = []
    width = 1 + len(LEADS) + len(CONTROLS)
    plain = [t for t in TEXTS if not t.startswith("P")]
    batches = [plain[i:i + 2] for i in range(0, len(plain), 2)] + [[t] for t in TEXTS if t.startswith("P")]
    for batch in batches:
        parametric = batch[0].startswith("P")
        options = ["--set", "24=2"] if parametric else []
        for g, text in enumerate(batch):
            body = text.lstrip("P")
            variants = [body] + [body + l for l in LEADS] + [body + c for c in CONTROLS]
            for n, v in enumerate(variants, 1 + g * width):
                if len(v) // 2 < 256:
                    options += ["--func-hex", "%d=%s" % (n, v)]
        # Down to the last function, so that every row is drawn once.
        rows_taken = len(batch) * width * (2 if parametric else 1)
        keys = " ".join(["DOWN"] * (rows_taken - 1)) + " EXIT"
        first = None
        for run in range(RUNS):
            items, drawn, refused = funclist(probe, form, options, keys)
            seen = (items, {n: [r for _, r in label_of(drawn, n)] for n in range(1, len(batch) * width + 1)}, refused)
            first = first or seen
            if seen != first:
                faults.append("form %s %s: run %d differs from run 1" % (form, batch[0][:12], run + 1))
            for g, text in enumerate(batch):
                base = 1 + g * width
                body = text.lstrip("P")
                for k, lead in enumerate(LEADS):
                    n = base + 1 + k
                    if items.get(n) != items.get(base) or (n in refused) != (base in refused):
                        faults.append("form %s %s+%s: item %s, TEXT alone %s" %
                                      (form, text[:12], lead, items.get(n), items.get(base)))
                    if seen[1][n] != seen[1][base]:
                        faults.append("form %s %s+%s: row %r, TEXT alone %r" %
                                      (form, text[:12], lead, seen[1][n], seen[1][base]))
                for k, control in enumerate(CONTROLS):
                    n = base + 1 + len(LEADS) + k
                    if len(body) // 2 + 2 > 255:
                        continue
                    if control.lower() not in items.get(n, "")[8 + len(body):]:
                        faults.append("form %s %s+%s: item %s lost the token" %
                                      (form, text[:12], control, items.get(n)))
    return faults


def put(probe, form):
    """Acceptance 2: items put whole into main memory that end in a lone 7F
    or F7 (the lead byte's second byte the item's last, or the lead byte
    itself the last), loaded: item and row as those without it."""
    faults = []
    image = os.path.join(tokens.DOCS, "image")
    calls, expect = [], {}
    n = 0
    for text in TEXTS:
        if text.startswith("P"):
            continue
        for past in (2, 3):
            body = text
            while len(body) // 2 % 4 != past:
                body = "31" + body
            if len(body) // 2 > 254:
                continue
            n += 1
            clean = n
            calls.append("item-put main/%d 0 0801a002%s00" % (n, body))
            for lead in ("7F", "F7"):
                n += 1
                calls.append("item-put main/%d 0 0801a002%s%s" % (n, body, lead))
                expect[n] = (clean, "%s+%s (%d past a word)" % (text[:12], lead, past))
    for start in range(0, n, 18):
        batch = [c for c in calls if start < int(c.split()[1].split("/")[1]) <= start + 18]
        shift = ["item-put main/%d 0 %s" % (int(c.split()[1].split("/")[1]) - start, c.split()[3]) for c in batch]
        r = subprocess.run([probe, "graph"] + shift + ["--image", image] + tokens.HEADLESS, capture_output=True,
                           text=True, timeout=120)
        if r.returncode != 0 or "-> 0" not in r.stdout:
            raise AssertionError("graph item-put: %d %s %s" % (r.returncode, r.stdout[-300:], r.stderr[-300:]))
        keys = " ".join(["DOWN"] * 18) + " EXIT"
        items, drawn, _ = funclist(probe, form, ["--load", image], keys)
        for k in range(1, 19):
            if start + k not in expect:
                continue
            clean, what = expect[start + k]
            rows_k = [r for _, r in label_of(drawn, k)]
            if items.get(k) != items.get(clean - start) or rows_k != [r for _, r in label_of(drawn, clean - start)]:
                faults.append("form %s item %s: %s %r, without it %s %r" %
                              (form, what, items.get(k), label_of(drawn, k), items.get(clean - start),
                               label_of(drawn, clean - start)))
    return faults


def walk(probe):
    """Acceptance 3: seeded walks over texts ending in a lone lead byte: the
    model starts from the text without it."""
    faults = []
    for form, app in (("0", "@GRAPH"), ("1", "@GRAPH"), ("0", "@STAT"), ("1", "@STAT")):
        rng = random.Random(20261216 + int(form))
        texts = []
        for lead in LEADS:
            for base in ([0x31], [0x31, 0x89, 0x7F00], [0x90, 0x89, 0xF700, 0x31], [0x31, 0x89] * 20):
                texts.append((base, lead))
        for i in range(0, len(texts), tokens.FUNCTIONS):
            batch = texts[i:i + tokens.FUNCTIONS]
            options, keys, want = ["--app", app], [], {}
            for n, (base, lead) in enumerate(batch, 1):
                options += ["--func-hex", "%d=%s%s" % (n, tokens.token_bytes(base).hex(), lead)]
                model = tokens.Model(base, form == "1")
                keys.append("RIGHT")
                for _ in range(12):
                    k = rng.choice(["LEFT", "RIGHT", "DEL", str(rng.randrange(10))])
                    keys.append(k)
                    model.key(k)
                if not model.tokens:
                    keys.append("1")
                    model.key("1")
                keys.append("EXE")
                want[n] = model.tokens
            items, _, _ = funclist(probe, form, options, " ".join(keys + ["EXIT"]))
            for n, w in want.items():
                got = tokens.stored_tokens(items.get(n, "00000000"))
                if tokens.without_closing(got) != tokens.without_closing(w):
                    faults.append("form %s %s function %d: %s, model %s" %
                                  (form, app, n, tokens.token_bytes(got).hex(), tokens.token_bytes(w).hex()))
    return faults


def main(probe, part):
    if part == "walk":
        faults = walk(probe)
    else:
        form = "0" if part.startswith("math") else "1"
        faults = put(probe, form) if part.endswith("_items") else given(probe, form)
    if faults:
        raise AssertionError("%d faults:\n%s" % (len(faults), "\n".join(faults[:20])))
    print("lone lead bytes (%s) passed" % part)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])

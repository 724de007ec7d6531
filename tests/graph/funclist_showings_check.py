#!/usr/bin/env python3
"""Showing a function list again and again changes nothing: functions with
divisions (stored from program text, typed in the linear editor, a
parametric pair, a text whose divisor has a pair too many already) shown
in the linear and in the math list 30 times over (EXIT, or DOWN UP EXIT):
every item keeps its bytes from the first showing on, and each function
still evaluates as it did before it was ever shown (in the math list: as
after its first showing, which makes divisions fractions).

usage: funclist_showings_check.py ORVANTIS-PROBE"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import sample  # noqa: E402

DOCS = tempfile.mkdtemp(prefix="orv_funclist_showings_")
HEADLESS = ["--documents", DOCS, "--clock", "virtual", "--timeout", "60"]
SHOWINGS = 30
# Program texts: a divisor that is a bracket group, a letter, a number,
# a function, nested and chained divisions, a sign; the last nested too
# deep for the math list, which keeps it as linear text with its "/".
TEXTS = ["X/(X+1)", "100/X", "(X-2026)/(X+1)", "Int (X/7)", "X/1000000", "1/(1/X+1)", "2/3X", "X/Abs (X-3)",
         "X/(-)2", "X/2/(X+1)", "(X+1)/((X-1)(X-2))", "1/(1+" * 6 + "X" + ")" * 6]
DEEP = len(TEXTS) - 1  # the evaluator's stack refuses it too (Stack ERROR)
# Typed in the linear editor as the next functions: X/(X+1) and 100/X.
TYPED = "1 XTHETAT DIV LPAR XTHETAT ADD 1 RPAR EXE 1 0 0 DIV XTHETAT EXE"
# Items put as they are: a parametric pair T/3, 1T/(T+1) and X/((X+1)),
# whose divisor has one pair too many from an earlier showing.
PUT = {str(len(TEXTS) + 3): "0904a00254b933f63154b92854893129000000",
       str(len(TEXTS) + 4): "0801a00258b928285889312929000000"}
AT = "R 12"


def run(probe, args):
    r = subprocess.run([probe] + args + HEADLESS, capture_output=True, text=True, timeout=90,
                       env=dict(os.environ, ORVANTIS_DOCUMENTS=DOCS))
    if r.returncode != 0:
        raise AssertionError("%s exited %d: %s" % (args, r.returncode, r.stderr))
    return r.stdout.splitlines()


def items(lines):
    return {l.split()[1]: l.split()[2] for l in lines if l.startswith("item ")}


def values(probe, image):
    """Each selected function's value at X = 12 (T = 12 for the pair), in
    the order of the table of functions to draw."""
    pair = len(TEXTS) + 2
    lines = run(probe, ["graph", "--load", image, "vwin_setup 1", "graph_build_func_table 128"] +
                [("graph_eval_param_at %s %d 0" if k == pair else "graph_eval_func_at %s %d 0") % (AT, k)
                 for k in range(pair + 2)])
    return [l.split(" -> ", 1)[1] for l in lines if l.startswith("graph_eval_")]


def stored(probe, form):
    """An image with the functions stored and typed in the list of `form`
    (1 linear, 0 math), before the list is ever shown again."""
    image = os.path.join(DOCS, "stored%d" % form)
    funcs = []
    for n, text in enumerate(TEXTS, 1):
        funcs += ["--func", "%d=%s" % (n, text)]
    put = os.path.join(DOCS, "put")
    run(probe, ["graph"] + ["item-put main/%s 0 %s" % kv for kv in PUT.items()] + ["--image", put])
    keys = " ".join(["DOWN"] * len(TEXTS)) + " " + TYPED + " EXIT"
    run(probe, ["scene", "funclist", "--lang", "0", "--set", "83=%d" % form, "--load", put, "--image", image] +
        funcs + ["--keys", keys])
    return image


def main(probe):
    faults = []
    # Before any showing: each program text stored straight as a function,
    # the typed ones too.
    fresh = os.path.join(DOCS, "fresh")
    texts = TEXTS + ["X/(X+1)", "100/X"]
    run(probe, ["graph"] + ['func %d "%s"' % (n, t) for n, t in enumerate(texts, 1)] +
        ["item-put main/%s 0 %s" % kv for kv in PUT.items()] + ["--image", fresh])
    before = values(probe, fresh)
    codes = [v.split()[0] for v in before]
    if len(before) != len(TEXTS) + 4 or codes != ["7" if k == DEEP else "0" for k in range(len(before))]:
        raise AssertionError("values before showing: %s" % before)
    for form in (1, 0):
        image = stored(probe, form)
        # The math list writes divisions as fractions, which evaluate to
        # fractions: its values are those after its first showing.
        first, expected = None, before
        # A sample is a shorter row of showings, each key road among them.
        for k in sample(range(SHOWINGS), share=5):
            shown = os.path.join(DOCS, "shown%d_%d" % (form, k))
            keys = "EXIT" if k % 2 else "DOWN UP EXIT"
            out = items(run(probe, ["scene", "funclist", "--lang", "0", "--set", "83=%d" % form, "--load", image,
                                    "--image", shown, "--keys", keys]))
            if len(out) != len(TEXTS) + 4:
                raise AssertionError("form %d showing %d: %d items" % (form, k + 1, len(out)))
            if first is None:
                first = out
                if form == 0:
                    expected = values(probe, shown)
            changed = sorted(n for n in out if out[n] != first[n])
            if changed:
                faults.append("form %d showing %d changed %s: %s" % (form, k + 1, changed,
                                                                    [(first[n], out[n]) for n in changed[:2]]))
                break
            image = shown
        after = values(probe, image)
        for k, (got, want) in enumerate(zip(after, expected)):
            if got != want:
                faults.append("form %d entry %d: %s after showing, %s before" % (form, k, got, want))
    for f in faults:
        print(f)
    print("%d faults" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

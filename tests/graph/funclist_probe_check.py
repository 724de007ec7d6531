#!/usr/bin/env python3
"""The function lists from outside: `orvantis-probe scene funclist` driven by
keys in both forms (stores, the EXIT roll-back, the wrap-around, the title
row, the delete question) and the function-memory popups of `scene popup`.

usage: funclist_probe_check.py ORVANTIS-PROBE"""
import os
import subprocess
import sys
import tempfile

DOCS = tempfile.mkdtemp(prefix="orv_funclist_docs_")
ENV = dict(os.environ, ORVANTIS_DOCUMENTS=DOCS)
HEADLESS = ["--documents", DOCS, "--clock", "virtual", "--timeout", "60"]


def run(probe, args):
    r = subprocess.run([probe] + args, capture_output=True, text=True, timeout=90, env=ENV)
    if r.returncode != 0:
        raise AssertionError("%s exited %d: %s" % (args, r.returncode, r.stderr))
    return r.stdout.splitlines()


def funclist(probe, options, keys, trace=None):
    extra = ["--trace", trace] if trace else []
    return run(probe, ["scene", "funclist", "--lang", "0"] + options + HEADLESS + extra + ["--keys", keys])


def items(lines):
    return {l.split()[1]: l.split()[2] for l in lines if l.startswith("item ")}


def check(what, got, expected):
    if got != expected:
        raise AssertionError("%s: %r, expected %r" % (what, got, expected))


def main(probe):
    linear = ["--set", "83=1"]
    out = funclist(probe, linear, "1 ADD XTHETAT EXE EXIT")
    check("linear store", [l for l in out if l.startswith("pos")], ["pos 1 0 2 0"])
    check("linear item", items(out), {"1": "0801a00231899000"})

    stored = items(funclist(probe, [], "1 ADD XTHETAT EXE EXIT"))
    check("math store", stored, {"1": "0801a00231899000"})
    check("math roll-back", items(funclist(probe, [], "1 ADD XTHETAT EXE UP 2 EXIT EXIT")), stored)
    check("math new entry taken back", items(funclist(probe, [], "2 EXIT EXIT")), {})

    check("wrap up", funclist(probe, linear, "UP EXIT")[-1:], ["pos 15 0 20 0"])
    out = funclist(probe, linear, " ".join(["DOWN"] * 20) + " EXIT")
    check("wrap down", out[-2:], ["pos 15 0 20 0", "pos 1 0 1 0"])

    # The rows' names: the graph letter, the number, the selected relation
    # (its sign in a box) or ":" for a function without text.
    trace = os.path.join(DOCS, "labels")
    funclist(probe, linear + ["--func", "1=X^<2>"], "EXIT", trace)
    with open(trace, encoding="utf-8", errors="replace") as f:
        texts = f.read()
    if '"Y1=' not in texts or '"Y2:' not in texts:
        raise AssertionError("row names: %s" % [l for l in texts.splitlines() if "Y1" in l or "Y2" in l][:4])

    for dual, x in (("3", 234), ("1", 270)):
        trace = os.path.join(DOCS, "trace" + dual)
        funclist(probe, linear + ["--set", "34=" + dual, "--set", "24=2"], "EXIT", trace)
        with open(trace, encoding="utf-8", errors="replace") as f:
            texts = f.read()
        title = "Graph Func" if dual == "3" else "Graph to Table"
        if 'x=0 y=24 large "%s' % title not in texts or 'x=%d y=24 large "Param"' % x not in texts:
            raise AssertionError("title row of dual setting %s" % dual)

    # Xmin (7F 00) ends in a 0: stored and drawn whole in both forms, no
    # bytes of a longer text before it left behind.
    xmin = ["--func", "1=Xmin+X+1", "--func", "2=X+Xmax+1", "--func", "3=Xmin", "--func", "4=Xmax+Xmin*2"]
    for form, drawn in ((linear, ['x=54 y=48 large "Xmin+X+1', 'x=54 y=96 large "Xmin ']), ([], None)):
        trace = os.path.join(DOCS, "xmin")
        got = items(funclist(probe, form + xmin, "EXIT", trace))
        check("Xmin items", got, {"1": "0801a0027f00895889310000", "2": "0801a00258897f0189310000",
                                  "3": "0801a0027f000000", "4": "0801a0027f01897f00a93200"})
        with open(trace, encoding="utf-8", errors="replace") as f:
            texts = f.read()
        for text in drawn or []:
            if text not in texts:
                raise AssertionError("Xmin drawn: %s not in %s" % (text, [l for l in texts.splitlines() if "y=48" in l]))
        if not drawn and "x=180 y=48" not in texts:
            raise AssertionError("math form: Y1 drawn short: %s" % [l for l in texts.splitlines() if "y=48" in l])

    check("delete declined", items(funclist(probe, ["--func", "1=X"], "DEL F6 EXIT")), {"1": "0801a00258000000"})
    check("delete", items(funclist(probe, ["--func", "1=X"], "DEL F1 EXIT")), {})

    popup = ["scene", "popup", "msg_set_language 0"]
    trace = os.path.join(DOCS, "trace_popup")
    out = run(probe, popup + ["popup_ask_memory_number &0"] + HEADLESS + ["--trace", trace, "--keys",
                                                                          "0 EXE EXIT 2 1 EXE EXIT 5 EXE"])
    check("number popup", [l for l in out if l.startswith(("popup_ask", "&"))], ["popup_ask_memory_number -> 0",
                                                                               "& = 5"])
    with open(trace, encoding="utf-8", errors="replace") as f:
        check("out of domain boxes", f.read().count("Out of Domain"), 2)
    for keys, result in (("UP EXIT", -2), ("F3", -5), ("SHIFT EXIT", -1)):
        out = run(probe, popup + ["popup_func_memory_list 1"] + HEADLESS + ["--keys", keys])
        check("memory list " + keys, out[-1], "popup_func_memory_list -> %d" % result)
    print("funclist checks passed")


if __name__ == "__main__":
    main(sys.argv[1])

#!/usr/bin/env python3
"""Keys of the statistical graph screen through `scene sgraph` (the helpers
of check_sgraph_screen.py): the picture keys there and on the distribution
graph, and the graph functions drawn with the statistical graphs (slot 4)
in TRACE and FORMAT. One part a test.

usage: check_sgraph_keys.py ORVANTIS-PROBE PART
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_sgraph_screen as sg  # noqa: E402
from orvcheck import check, failures, png_rgb_rows  # noqa: E402

SCATTER = ["--slot", "1=1,1,1,2,0", "--list", "1=1,2,3", "--list", "2=1,4,9"]
PICT03 = os.path.join("Brenu", "Sample Tavrox", "Pict", "Pict03.g3p")
GRAPH_ROWS = range(24, 216)


def run(name, argv, keys=None, docs=None):
    """A probe run with its own (or the given) documents folder: the output,
    the traced texts, the shot's rows and the folder."""
    docs = docs or os.path.join(sg.TMP, name + "_docs")
    os.makedirs(docs, exist_ok=True)
    trace, shot = (os.path.join(sg.TMP, name + ext) for ext in (".trace", ".png"))
    cmd = [sg.PROBE] + argv + ["--documents", docs, "--clock", "virtual", "--timeout", "60", "--trace", trace,
                               "--shot", shot]
    if keys:
        cmd += ["--keys", keys]
    r = sg.orvcheck.run(cmd, text=True)
    check(r.returncode == 0, name + ": ran: " + r.stderr[-300:])
    seen = [t for _, _, t in sg.texts(trace)] if os.path.exists(trace) else []
    rows = png_rgb_rows(shot) if os.path.exists(shot) else []
    return r.stdout, seen, rows, docs


def graph(name, keys=None, docs=None, lists=SCATTER):
    return run(name, ["scene", "sgraph", "5", "--lang", "0"] + lists, keys, docs)


def shown(seen, *words):
    return all(any(w in t for t in seen) for w in words)


def pictures():
    """The picture memory popups, the store into Pict03, and the browsers."""
    for key, words in (("30260", ("Store In", "Picture Memory")), ("31085", ("Store In", "Picture Memory")),
                       ("30261", ("Recall From", "Picture Memory"))):
        _, seen, _, _ = graph("pm_" + key, "CODE:" + key)
        check(shown(seen, *words), "CODE:%s shows %s: %s" % (key, words, seen[-6:]))
    _, _, _, docs = graph("pm_store", "CODE:30260 3 EXE")
    check(os.path.isfile(os.path.join(docs, PICT03)), "Pict03.g3p written")
    for key, title in (("31083", "Pict"), ("31084", "Pict"), ("31086", "Save")):
        _, seen, _, _ = graph("browse_" + key, "CODE:" + key)
        check(any(t.startswith(title) for t in seen), "CODE:%s opens the browser %s...: %s" % (key, title, seen[-6:]))
    # Without a background set up the background keys do nothing.
    _, _, plain, _ = graph("bg_plain")
    for key in ("31087", "31088"):
        _, _, rows, _ = graph("bg_" + key, "CODE:" + key)
        check(rows == plain, "CODE:%s without a background leaves the screen" % key)


def recall():
    """A picture of other points recalled over the graph, then 31082."""
    docs = os.path.join(sg.TMP, "recall_docs")
    other = ["--slot", "1=1,1,1,2,0", "--list", "1=1,2,3,4", "--list", "2=9,1,9,1"]
    graph("recall_store", "CODE:30260 3 EXE", docs, other)
    check(os.path.isfile(os.path.join(docs, PICT03)), "Pict03 stored from the other graph")
    _, _, plain, _ = graph("recall_plain", None, docs)
    _, _, recalled, _ = graph("recall_pict", "CODE:30261 3 EXE", docs)
    _, _, cleared, _ = graph("recall_clear", "CODE:30261 3 EXE CODE:31082", docs)
    area = lambda rows: [rows[y] for y in GRAPH_ROWS] if rows else None  # noqa: E731
    check(area(recalled) != area(plain), "the recall changes the graph area")
    check(area(cleared) == area(plain), "31082 brings the plain graph back")
    # A picture memory that is not there: "No File" (72), the screen kept.
    _, seen, rows, _ = graph("recall_missing", "CODE:30261 4 EXE")
    check(any("No File" in t for t in seen), "recalling Pict04 reports no file: %s" % seen[-4:])


def dgraph():
    """The distribution graph's 31085 stores a picture memory."""
    keys = "F2 DOWN NEG 1 EXE 2 EXE 1 EXE 0 EXE DOWN DOWN F6 CODE:31085 3 EXE"
    _, seen, _, docs = run("dgraph", ["scene", "popup", "stat_run_command 68"], keys)
    check(shown(seen, "Store In", "Picture Memory"), "31085 shows the store popup: %s" % seen[-6:])
    check(os.path.isfile(os.path.join(docs, PICT03)), "Pict03.g3p written")


def functions():
    """Y1 = X drawn with StatGraph1: TRACE moves on to the function and back
    to the graph; FORMAT chooses among StatGraph1 and the function."""
    lists = ["--slot", "1=1,1,1,2,0", "--list", "1=1,2,3", "--list", "2=4,1,9"]
    draw = "F2 XTHETAT EXE F6 "
    for name, keys, want in (("fn_trace", "CODE:30210 EXIT", (1, 4)),
                             ("fn_down", "CODE:30210 DOWN EXIT", (1, 1)),
                             ("fn_back", "CODE:30210 DOWN DOWN EXIT", (1, 4)),
                             ("fn_up", "CODE:30210 UP EXIT", (1, 1))):
        out, _, _, _ = graph(name, draw + keys, lists=lists)
        sg.OUTPUT[name] = out
        got = sg.letters(name)
        check((got.get("X"), got.get("Y")) == want, "%s: X, Y %s: %s" % (name, want, got))
    _, seen, _, _ = graph("fn_format", draw + "CODE:30101", lists=lists)
    check(seen and seen[-1] == "StatGraph1", "FORMAT shows the choice on StatGraph1: %s" % seen[-4:])
    check(not shown(seen, "Black"), "no colour list: %s" % seen[-6:])
    _, seen, _, _ = graph("fn_format_y1", draw + "CODE:30101 DOWN EXE", lists=lists)
    check(shown(seen, "Line Style", "Line Color"), "Y1's style popup: %s" % seen[-6:])


PARTS = {"pictures": pictures, "recall": recall, "dgraph": dgraph, "functions": functions}

if __name__ == "__main__":
    PARTS[sg.PART]()
    sys.exit(1 if failures else 0)

#!/usr/bin/env python3
"""The document commands' popups in `orvantis-probe scene notr` from
outside: the answers of every question kind to F1, F6, EXIT, QUIT and AC,
the overwrite question's file name, the save question before leaving, and
the two size popups.

usage: check_notr_doccmd.py ORVANTIS-PROBE
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import orvcheck  # noqa: E402
from orvcheck import check, failures  # noqa: E402

PROBE = sys.argv[1]
YES, NO, CANCEL = "30004", "30002", "30015"
_runs = [0]


def run(tmp, ops, keys=""):
    """Output lines and trace of one fresh run."""
    _runs[0] += 1
    base = os.path.join(tmp, "r%d" % _runs[0])
    os.makedirs(base + "-docs")
    args = [PROBE, "scene", "notr", *ops, "--trace", base + ".trace", "--documents", base + "-docs", "--clock",
            "virtual"]
    if keys:
        args += ["--keys", keys]
    r = orvcheck.run(args, timeout=60)
    check(r.returncode == 0, "%s exits 0: %s" % (ops[-1], r.stderr.decode(errors="replace")[:300]))
    with open(base + ".trace", encoding="utf-8", errors="replace") as f:
        return r.stdout.decode("latin-1").splitlines(), f.read()


def answers(tmp):
    cases = [
        # kind, keys, answer: F1 and F6 always; the leaving kinds cancel on
        # EXIT, QUIT and AC; MENU ignores them; the others give EXIT back.
        ("30002", "F1", YES), ("30002", "F6", NO), ("30002", "EXIT", CANCEL), ("30029", "SHIFT EXIT", CANCEL),
        ("30002", "AC", CANCEL), ("30003", "EXIT AC F6", NO), ("1", "AC EXIT", NO), ("9", "F1", YES),
        ("0", "SHIFT EXIT", "30029"),
    ]
    for kind, keys, want in cases:
        out, _ = run(tmp, ["confirm " + kind], keys)
        check("confirm -> " + want in out, "kind %s, keys %s: %s" % (kind, keys, out))
    _, trace = run(tmp, ["confirm 1"], "F1")
    check("Delete Line?" in trace, "the delete-line question")
    _, trace = run(tmp, ["confirm 30002"], "F1")
    check("Save this file?" in trace and "Cancel:[AC]" in trace, "the leaving question with its cancel row")
    _, trace = run(tmp, ["confirm 0"], "F6")
    check('"  [NOTE    ]"' in trace and "Already Exists" in trace and "Overwrite OK?" in trace,
          "the overwrite question names the file")


def ask_save(tmp):
    # Opened again, the made document counts as unchanged.
    out, trace = run(tmp, ["open TEXT1", "open TEXT1", "ask-save"])
    check("ask-save -> 0" in out and "Save this file?" not in trace, "an unchanged document is not asked about")
    out, _ = run(tmp, ["open TEXT1", 'replace 0 81 "AB"', "ask-save"], "EXIT AC F1")
    check("ask-save -> 1" in out, "F1 saves: %s" % out)
    out, _ = run(tmp, ["open TEXT1", 'replace 0 81 "AB"', "ask-save"], "F6")
    check("ask-save -> 0" in out, "F6 declines: %s" % out)


def sizes(tmp):
    out, trace = run(tmp, ["open TEXT1", 'replace 0 81 "AB"', "sizes 22"], "EXIT")
    check("sizes -> 0" in out, "the strip size popup ends on EXIT: %s" % out)
    check("Strip Data Size" in trace and '"         8"' in trace, "4 bytes of data and the directory word")
    out, trace = run(tmp, ["open TEXT1", "mm_free_space", "sizes 20"], "EXIT")
    free = [line.split("free=")[1] for line in out if line.startswith("mm_free_space")]
    check(free and ('"%10s"' % free[0]) in trace, "the free bytes of main memory: %s" % free)
    check("Total Data Size" in trace and "Free Bytes" in trace, "the document sizes popup")


def main():
    with tempfile.TemporaryDirectory() as tmp:
        answers(tmp)
        ask_save(tmp)
        sizes(tmp)
    if failures:
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

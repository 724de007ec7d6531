#!/usr/bin/env python3
"""Stored graph functions whose text ends in a lone lead byte (items from a
memory file: the byte the item's last, or one padding 0 behind it) through
`orvantis-probe graph` from outside. The graph screen's shot, TRACE, G-Solv
ROOT, the value table, the statistics overlay and every table selector
answer as for the text without the byte; nothing past the item is read
(under the sanitized probe a read past it ends the run).

usage: lone_lead_graph_check.py ORVANTIS-PROBE"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from graph_run import GraphRun, check  # noqa: E402

LEADS = ["7F", "F7", "F9", "E5", "E6", "E7"]
# With the 4-byte header and the lead byte, X+1 and X+122X fill whole words
# (the byte is the item's last), 1X and X+12X leave one padding 0 behind it.
TEXTS = {"X+1": "908931", "1X": "3190", "X+12X": "90893132A990", "X+122X": "9089313232A990"}
SELECT = "graph_func_change_flags %d 1 %d"
ROOT, TRACE = "gscr_trace_dispatch 30240", "gscr_trace_dispatch 30210"
# The Graph, plain style, the value table's functions and its two graphs.
SELECTORS = (128, 16, 32, 1, 2)


def screen(probe, item):
    """The shot after ROOT and TRACE, with their answers and X after each,
    and the value table's first page."""
    r = GraphRun(probe, ["item-put main/1 0 " + item, SELECT % (1, 0xA0)], "screen-open", ROOT, 'eval "X"', TRACE,
                 'eval "X"', "screen-table 1", "graph_table_draw 30020 2", keys="EXE EXIT EXE EXIT")
    return r.results, r.rows


def engine(probe, items, parametric=False):
    """Per selector (the statistics overlay's last) the items put afresh as
    functions 1.., selected: the entry count and each entry's value at 2
    (T = 2 for a parametric pair)."""
    ev = "graph_eval_param_at R 2 0 %d" if parametric else "graph_eval_func_at R 2 %d 0"
    out = []
    for app, selectors, flag in ((None, SELECTORS, 0xB0), ("@STAT", (8,), 0x08)):
        ops = ["vwin_setup 1"]
        for selector in selectors:
            for n, item in enumerate(items, 1):
                ops += ["item-put main/%d 0 %s" % (n, item), SELECT % (n, flag)]
            ops += ["graph_build_func_table %d" % selector] + [ev % k for k in range(len(items))]
        r = GraphRun(probe, [], *ops, *(["--app", app] if app else []), shot=False)
        check(len(r.results) == len(ops), "%s: %d answers to %d calls" % (items, len(r.results), len(ops)))
        for selector in selectors:
            at = ops.index("graph_build_func_table %d" % selector)
            out.append((selector, r.results[at], r.results[at + 1:at + 1 + len(items)]))
    return out


def main(probe):
    faults = []
    # Two texts a run, each alone and with every lead byte behind it.
    names = list(TEXTS)
    for pair in (names[:2], names[2:]):
        items = []
        for name in pair:
            plain = "0801a002" + TEXTS[name]
            items += [plain] + [plain + lead for lead in LEADS]
        for selector, count, values in engine(probe, items):
            if count != str(len(items)):
                faults.append("%s, selector %d: %s entries" % (pair, selector, count))
            for g, name in enumerate(pair):
                group = values[g * 7:g * 7 + 7]
                if any(v != group[0] for v in group):
                    faults.append("%s, selector %d: values %s" % (name, selector, group))
    # The shots of acceptance: X+1 + 7F and X+12X + F7 as the texts alone.
    for name, lead in (("X+1", "7F"), ("X+12X", "F7")):
        plain = "0801a002" + TEXTS[name]
        if screen(probe, plain + lead) != screen(probe, plain):
            faults.append("%s+%s: the screen differs from %s alone" % (name, lead, name))
    # Bad input beside, each with the text it reads as: no terminator, 7F 00
    # as the item's last two bytes, the lone byte at the end of a parametric
    # pair's Yt part. Xmin before the terminator stays (X+Xmin at 2: -4.3).
    xmin = "60043" + "0" * 43
    for items, parametric in ((["0801a00290893131", "0801a0029089313100", "0801a00290897F00", "0801a002908900",
                                "0801a00290897F0000"], False),
                              (["0904a00290F69089317F", "0904a00290F690893100", "0904a00290F69089E6",
                                "0904a00290F6908900"], True)):
        for selector, count, values in engine(probe, items, parametric):
            if selector in (128, 16, 8) and count != str(len(items)):
                faults.append("%s, selector %d: %s entries" % (items[0], selector, count))
            if values[0] != values[1] or values[2] != values[3]:
                faults.append("%s, selector %d: values %s" % (items, selector, values))
            if not parametric and selector not in (1, 2) and values[4] != "0 value=" + xmin:
                faults.append("X+Xmin, selector %d: %s" % (selector, values[4]))
    if faults:
        raise AssertionError("%d faults:\n%s" % (len(faults), "\n".join(faults[:20])))
    print("lone lead bytes through the graph engine passed")


if __name__ == "__main__":
    main(sys.argv[1])

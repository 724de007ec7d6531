#!/usr/bin/env python3
"""The Geometry workspace and menus from outside (orvantis-probe scene
geodoc): the menu records and handler tables against tools/geometry/menus.tsv,
Symmetry running the Rotation handler, which handlers save, Expression with
a full key queue, and a damaged item that no handler or close saves over.

usage: check_geoworkspace.py ORVANTIS-PROBE TOOLS-GEOMETRY-DIR
"""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "geometry"))
sys.path.insert(0, sys.argv[2])
from orvcheck import check, failures  # noqa: E402
from geo_records import geodoc_steps  # noqa: E402
import geo_menus  # noqa: E402

PROBE = sys.argv[1]
KEYS = ["--keys", "EXIT EXIT EXIT EXIT EXIT EXIT"]


def steps(lines):
    """(result, box lines printed before it) for each line, from a fresh
    folder with the workspace open on item T."""
    tmp = tempfile.mkdtemp(prefix="geows_")
    code, got, out = geodoc_steps(PROBE, tmp, ["open T"] + lines, *KEYS)
    check(code == 0, "geodoc exited %d for %s" % (code, lines[:3]))
    check(len(got) == len(lines) + 1, "one result a line: %s" % out)
    return got[1:]


def menus():
    (dump, _), = steps(["menudump"])
    check(dump == geo_menus.dump(), "menudump is the table:\n%s\n%s" % (dump, geo_menus.dump()))


def symmetry_and_rotation():
    r = steps(["menu 343 45", "get pick_filter", "get status_title", "menu 343 43", "get pick_filter",
               "get status_title", "menu 343 99", "menu 340 11"])
    check(r[0][0] == "1 geo_cmd_rotation" and r[3][0] == "1 geo_cmd_rotation", "both rotate: %s" % r)
    check(r[1][0] == "2" and r[4][0] == "2", "centre pick: %s" % r)
    check(r[2][0] == r[5][0] == '"Sel Rotation Center"', "its prompt: %s" % r)
    check(r[6][0] == "none" and r[7][0] == "none", "no handler: %s" % r)


def saves():
    quiet = ["geo_cmd_tangent", "geo_cmd_to_front", "geo_cmd_to_back", "geo_cmd_all_text"]
    lines = ["del T", "handler geo_cmd_perpendicular", "item T"]
    for name in quiet:
        lines += ["del T", "handler " + name, "item T"]
    r = steps(lines)
    check(r[2][0].startswith("type=212"), "perpendicular saves: %s" % r[2][0][:40])
    check(r[1][1] == ["msg-box G290,G291,G292,G293,F2"], "its box: %s" % r[1][1])
    for k, name in enumerate(quiet):
        check(r[3 * k + 5][0] == "none", "%s does not save: %s" % (name, r[3 * k + 5][0][:40]))
        check(r[3 * k + 4][1] == [], "%s shows no box: %s" % (name, r[3 * k + 4][1]))


def expression_with_a_full_queue():
    r = steps(["del T", "keyfill", "handler geo_cmd_expression", "keycount", "item T"])
    check(r[1][0] == "20", "queue filled: %s" % r[1][0])
    check(r[3][0] == "20", "nothing more queued: %s" % r[3][0])
    check(r[4][0].startswith("type=212"), "saved: %s" % r[4][0][:40])


def damaged_item():
    r = steps(["addpoint 1 1", "handler geo_cmd_show_all", "cut T", "item T", "open T",
               "handler geo_cmd_show_all", "close", "item T"])
    check(r[4][0].startswith("loaded=0"), "the cut item does not load: %s" % r[4][0])
    err = r[4][0].split()[1]
    check(err != "err=0" and err != "err=4", "a load error: %s" % r[4][0])
    check(r[5][1] == ["error-box " + err.split("=")[1]], "the load's code: %s" % r[5][1])
    check(r[7][0] == r[3][0], "close saves nothing over it")


menus()
symmetry_and_rotation()
saves()
expression_with_a_full_queue()
damaged_item()
sys.exit(1 if failures else 0)

#!/usr/bin/env python3
"""Relations of a Geometry document from outside (orvantis-probe scene
geodoc): the stored records of a distance and a polygon-vertex relation
against Python's build, the scale fixed by the first distance (about the
origin and about a pinned point), constraint counts, the removal cascade
with the names it gives back, equal relations, applicability and the
animation fraction.

usage: geo_relations_check.py ORVANTIS-PROBE
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from geo_records import flag_bytes, geodoc_results, item_bytes, number, point_record  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="geo_relations_")

# A committed point of the document's default style.
POINT_FW = (0x0009, 0x9064, 0x3806)


def u16(v):
    return v.to_bytes(2, "big")


def relation_head(tag, fw0):
    """Reference 1, the class tag, the flag blocks and the empty name."""
    return u16(1) + u16(tag) + flag_bytes((fw0, 0x9044, 0x0C04)) + u16(0)


def two_points():
    return u16(2) + point_record("A", "0", "0", POINT_FW) + u16(3) + point_record("B", "3", "4", POINT_FW)


def records():
    r = geodoc_results(PROBE, TMP, ["open G", "addpoint 0 0", "addpoint 3 4", "rel distance #1 #2 5",
                                    "rel ngonpoint #1 #2 3", "undopoint", "wobj R #3", "item R", "wobj S #4",
                                    "item S", "dmeasure #3"])
    distance = relation_head(29, 0x0005) + two_points() + number("5")
    got = item_bytes(r[7])
    check(got[:len(distance)] == distance and not any(got[len(distance):]),
          "distance record: %s\n  want %s" % (got.hex(), distance.hex()))
    vertex = relation_head(56, 0x0009) + two_points() + u16(3)
    got = item_bytes(r[9])
    check(got[:len(vertex)] == vertex, "vertex record: %s\n  want %s" % (got.hex(), vertex.hex()))
    check(r[10] == "5E0", "measured distance %s" % r[10])


def point_of(show):
    return show.split(" p=")[1].split(",")[1:3]


def scale_fixing():
    r = geodoc_results(PROBE, TMP, ["open G", "addpoint 0 0", "addpoint 2 0", "rel distance #1 #2 5", "show #1",
                                    "show #2", "rel distance #1 #2 7", "show #2", "doc"])
    check(point_of(r[4]) == ["0", "0"], "the first point stays: %s" % r[4])
    check(point_of(r[5]) == ["5E0", "0"], "scaled by 2.5 about the origin: %s" % r[5])
    check(point_of(r[7]) == ["5E0", "0"], "a second distance moves nothing: %s" % r[7])
    check(" scales=2 " in r[8], "two scale constraints: %s" % r[8])
    r = geodoc_results(PROBE, TMP, ["open G", "addpoint 1 1", "set #1 fw2 0C05", "addpoint 3 1",
                                    "rel distance #1 #2 4", "show #2", "show #1"])
    check(point_of(r[5]) == ["5E0", "1E0"], "scaled about the pinned point: %s" % r[5])
    check(point_of(r[6]) == ["1E0", "1E0"], "the pinned point stays: %s" % r[6])


def counts():
    r = geodoc_results(PROBE, TMP, ["open G", "addpoint 0 0", "set #1 fw2 0C05", "addpoint 1 1",
                                    "rel incidence #1 #2", "count #1", "rel opposite #1 #2", "count #1",
                                    "rel concentric #1 #2", "count #1"])
    check([r[5], r[7], r[9]] == ["3", "3", "5"], "counts %s" % [r[5], r[7], r[9]])


def names(lines):
    return sorted(l.split(' name="')[1].split('"')[0] for l in lines if ' name="' in l)


def cascade():
    r = geodoc_results(PROBE, TMP, ["open G", "addpoint 0 0", "addpoint 2 0", "addpoint 1 0", "addpoint 0 3",
                                    "derived midpoint #1 #2 #3", "rel distance #1 #4 3", "cascade #4", "objects",
                                    "addpoint 5 5", "cascade #1", "objects", "addpoint 6 6"])
    i = r.index("7")  # after `objects`: seven lines
    listed = r[i + 1:i + 8]
    check(names(listed) == ["", "", "", "", "A", "B", "C"], "after removing D: %s" % listed)
    check(sum(" tag=46 " in l for l in listed) == 3 and sum(" tag=44 " in l for l in listed) == 1,
          "the midpoint and its three relations stay: %s" % listed)
    check(r[i + 8].endswith('"D"'), "D given back: %s" % r[i + 8])
    j = r.index("3", i + 9)
    check(names(r[j + 1:j + 4]) == ["B", "C", "D"], "after removing A: %s" % r[j + 1:j + 4])
    check(r[j + 4].endswith('"E"'), "A not given back: %s" % r[j + 4])


def unique_and_values():
    r = geodoc_results(PROBE, TMP, ["open G", "addpoint 0 0", "addpoint 1 1", "rel incidence #1 #2",
                                    "relu incidence #2 #1", "rel distance #1 #2 2", "applicable #4",
                                    "rel distance #1 #2 0.00000000005", "applicable #5", "rel animation #1 #2 0 0 10",
                                    "frac #6 2.5", "relu tangency #1 #2", "relu distance #2 #1 3"])
    check(r[4] == "existing #3", "equal incidence found: %s" % r[4])
    # A distance under 1E-10 still asks for a scale: only 0 does not (added
    # after the first length, it scales nothing here).
    check([r[6], r[8]] == ["1", "1"], "applicable %s" % [r[6], r[8]])
    check(r[10] == "2.5E-1", "fraction %s" % r[10])
    # Incidences, tangencies and distances share kind 21: the newest matches.
    check(r[11] == "existing #5", "a tangency matches the kind-21 relations: %s" % r[11])
    check(r[12] == "existing #5", "ends in the swapped order: %s" % r[12])


for case in (records, scale_fixing, counts, cascade, unique_and_values):
    case()
if failures:
    sys.exit(1)
print("geo_relations_check: ok")

#!/usr/bin/env python3
"""The statistics work lists from outside: lists made through the probe's
`mem` calls, a deletion set run, and the item names left in folder "main"
read back from the written image.

usage: check_worklists.py ORVANTIS-PROBE
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import orvcheck  # noqa: E402
from orvcheck import check, failures, folder_items  # noqa: E402

PROBE = sys.argv[1]
def mem(*ops, image=None, load=None):
    args = [PROBE, "mem", "--set", "46=1"] + ([] if load else ["var_reset_all"]) + list(ops)
    if load:
        args += ["--load", load]
    if image:
        args += ["--image", image]
    r = orvcheck.run(args, text=True)
    check(r.returncode == 0, "probe ran: " + " ".join(ops[:3]) + " ... " + r.stderr[-300:])
    return r.stdout.split("\n")


def lists(*specs):
    """`var_list_create` for each (code, number[, count]) and, with a C in
    front, its companion too."""
    ops = []
    for spec in specs:
        companion = spec[0] == "C"
        code, number = spec[1:] if companion else spec
        ops.append("var_list_create %d %d 3" % (code, number))
        if companion:
            ops.append("var_list_companion_create %d %d 3" % (code, number))
    return ops


def main():
    tmp = tempfile.mkdtemp(prefix="orv_worklists_")
    i, j = os.path.join(tmp, "i"), os.path.join(tmp, "j")

    # The application start: user lists 1-26 and 44 up, colour lists and
    # result lists stay; STAT, APST, SSHEET0n and lists 27-43 go.
    made = lists((1, 1), (1, 26), ("C", 255, 5), (255, 99), ("C", 251, 0), (251, 4), ("C", 1, 27), (6, 43),
                 (6, 44), (253, 3), (254, 0)) + ["var_dclist_create 3 2"]
    mem(*made, "kern_app_start_cleanup", image=i)
    check(sorted(folder_items(i, "main")) == sorted(["1LIST1", "1LIST26", "6LIST44", "DCLIST3", "STATV0"]),
          "start clean-up leaves the user, colour and result lists: %s" % folder_items(i, "main"))
    mem("kern_app_start_cleanup", load=i, image=j)
    check(open(i, "rb").read() == open(j, "rb").read(), "a second start clean-up changes no byte")

    # Graph slots 0-3 with their extras and DCLIST0-77; slot 4, STAT40 and
    # DCLIST78 are not the graphs' to delete.
    made = lists(("C", 255, 20), ("C", 255, 21), ("C", 255, 22), (255, 23), (255, 27), (255, 40)) + [
        "var_dclist_create 0 2", "var_dclist_create 77 2", "var_dclist_create 78 2"]
    mem(*made, "sgraph_delete_stat_lists", image=i)
    check(sorted(folder_items(i, "main")) == ["DCLIST78", "STAT23", "STAT40"],
          "stat lists: %s" % folder_items(i, "main"))

    made = lists(*[(251, n) for n in range(6)])
    mem(*made, "sgraph_delete_apst_lists", image=i)
    check(folder_items(i, "main") == ["APST5"], "APST0-4 deleted: %s" % folder_items(i, "main"))
    made = lists(("C", 1, 27), ("C", 2, 30), ("C", 3, 43), (3, 44))
    mem(*made, "sgraph_delete_sheet_work_lists", image=i)
    check(folder_items(i, "main") == ["3LIST44"], "sheet lists 27-43 deleted: %s" % folder_items(i, "main"))

    # Nothing to delete: every set runs on an empty "main" without a change.
    mem(image=i)
    mem("sgraph_delete_stat_lists", "sgraph_delete_apst_lists", "sgraph_delete_sheet_work_lists",
        "sgraph_delete_all_work_lists", "kern_app_start_cleanup", load=i, image=j)
    check(open(i, "rb").read() == open(j, "rb").read(), "an empty main is left as it was")

    # The fatal codes, all of 0-100 in one call.
    out = mem(*["sgraph_is_fatal_error %d" % n for n in range(101)])
    fatal = [n for n, line in enumerate(line for line in out if line.startswith("sgraph_is_fatal_error"))
             if line.endswith("-> 1")]
    check(fatal == [1, 4, 16, 77, 78, 79], "fatal codes: %s" % fatal)

    # Slot readers: STAT20 of three elements; a one-element STAT30.
    out = mem("var_list_create 255 20 3", "var_list_create 255 30 1", "sgraph_slot_dim0 2", "sgraph_slot_dim1 2",
              "sgraph_read_slot_pair 2", "sgraph_read_slot_pair 3", "sgraph_read_slot_list1_element 2 1")
    results = [line.split("-> ", 1)[1] for line in out if line.startswith("sgraph_")]
    check(results[:2] == ["3", "0"], "slot 2 dims: %s" % results[:2])
    check(results[2] == "0 first=" + "0" * 24 + " second=" + "0" * 24, "pair of slot 2: %s" % results[2])
    check(results[3] == "4" and results[4] == "4", "short or absent lists cannot be read: %s" % results[3:])
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

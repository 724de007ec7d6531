#!/usr/bin/env python3
"""The relation-site check refuses what it should: each fixture (a tree's
source changed, or a source of its own, against the tree's table or a
changed one) gives the faults it names, each naming file and function, and
the tree as it is gives none.

usage: relation_sites_test.py ROOT"""
import os
import sys

ROOT = os.path.abspath(sys.argv[1])
sys.path.insert(0, os.path.join(ROOT, "tools", "registry"))
import relation_sites  # noqa: E402
from cscan import firmware_sources  # noqa: E402

DMS = "firmware/format/conversions/fmt_dms.cpp"
NEW = "firmware/graph/zoom/zoom_new.cpp"
OTHER = "firmware/graph/zoom/zoom_other.cpp"
ROW = "%s\t%s\trule\tthe zoom's own rule\n"


def source(rel, old, new):
    """{rel: the tree's source with its one piece `old` made `new`}."""
    with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
        text = f.read()
    assert text.count(old) == 1, "%s: %r is not one piece of it" % (rel, old)
    return {rel: text.replace(old, new)}


def one(rel, text):
    return {rel: text}


# (what, {path: text} put into the tree, text added to the table or (old, new) made in it,
#  the faults: [(path, function, a word of the fault)])
CASES = [
    ("a new call in a new file",
     one(NEW, "bool flat(const R& a) {\n  const R b = text(\"1\");\n  return num_compare(&a, &b, 5) == 1;\n}\n"),
     "", [(NEW, "flat", "without a row")]),
    ("the same call with its row", one(NEW, "bool flat(const R& a) {\n  const R b = text(\"1\");\n"
                                            "  return num_compare(&a, &b, 5) == 1;\n}\n"),
     ROW % (NEW, "flat"), []),
    ("a qualified call, a call against a constant",
     one(NEW, "int f(const R* x) {\n  R c = text(\"2\");\n  return ::num_compare(x, &c, 7);\n}\n"),
     "", [(NEW, "f", "without a row")]),
    ("the three-way comparison, the comparison with one, the working form's",
     one(NEW, "int zoom_a(R* x, R* y) { R z = *y; return num_compare3(x, &z) + 0; }\n"
              "int zoom_b(R* x) { R one{}; return num_compare3(x, &one); }\n"
              "int zoom_c(R* x) { R y = *x; return num_compare_with_one(&y); }\n"
              "int zoom_d(BcdWork w) { BcdWork v{}; return num_work_cmp_tol(&w, &v) == 1; }\n"),
     "", [(NEW, "zoom_a", "without a row"), (NEW, "zoom_b", "without a row"), (NEW, "zoom_c", "without a row"),
          (NEW, "zoom_d", "without a row")]),
    ("a callback handed on as a pointer", one(NEW, "void sort_all(L* l) {\n  list_sort(l, num_cb_less);\n}\n"),
     "", [(NEW, "sort_all", "without a row")]),
    ("a helper of its own source followed to its callers",
     one(NEW, "namespace {\nbool same(const R& a, const R& b) { return num_compare(&a, &b, 5) == 1; }\n}\n"
              "int width(R lo, R hi) {\n  return same(lo, hi) ? 76 : 0;\n}\n"
              "auto near = [](const R* p, const R* q) { return num_compare(p, q, 5); };\n"
              "int height(R* lo, R* hi) {\n  return near(lo, hi);\n}\n"),
     "", [(NEW, "width", "without a row"), (NEW, "height", "without a row")]),
    ("a helper other files call, its name defined once: followed to its callers",
     dict(one(NEW, "bool zoom_same(const R& a, const R& b) { return num_compare(&a, &b, 5) == 1; }\n"),
          **one(OTHER, "int zoom_keep(R a) {\n  const R b = text(\"2\");\n  return zoom_same(a, b) ? 0 : 1;\n}\n"
                       "void zoom_sort(L* l) { sort(l, zoom_same); }\n")),
     "", [(OTHER, "zoom_keep", "without a row"), (OTHER, "zoom_sort", "without a row")]),
    ("a helper other files call, its name defined twice: a wrapper",
     dict(one(NEW, "bool zoom_same(const R& a, const R& b) { return num_compare(&a, &b, 5) == 1; }\n"),
          **one(OTHER, "bool zoom_same(const R* a, const R* b) { return num_compare(a, b, 5) == 1; }\n")),
     ROW % (NEW, "zoom_same") + ROW % (OTHER, "zoom_same"),
     [(NEW, "zoom_same", "kind `wrapper`"), (OTHER, "zoom_same", "kind `wrapper`")]),
    ("a helper nobody calls decides nothing",
     one(NEW, "bool zoom_same(const R& a, const R& b) { return num_compare(&a, &b, 5) == 1; }\n"), "", []),
    ("a caller of the finance wrapper, which the tree defines once",
     one(OTHER, "bool zoom_flat(const BcdReal& a) {\n  return fina_equal(a, fina_int(1));\n}\n"),
     "", [(OTHER, "zoom_flat", "without a row")]),
    ("a row whose site is gone: the call replaced by the exact comparison",
     source(DMS, "if (num_compare(&a, &sixty(), kRelGe) != 1) return;",
            "if (num_compare_exact(&a, &sixty(), kRelGe) != 1) return;"),
     "", [(DMS, "carry", "site is gone")]),
    ("a row without its reason, of no known kind, twice",
     {}, ("\tcarry\trule\t", "\tcarry\tthe rule\t"), [(DMS, "carry", "needs a kind")]),
    ("a row listed twice", {}, ROW % (DMS, "carry"), [(DMS, "carry", "listed twice")]),
    ("a comment and a declaration are no calls",
     one(NEW, "// num_compare(&a, &b, 5) decides\nint num_compare(const R* a, const R* b, int c);\n"
              "const char* kName = \"num_compare(\";\n"), "", []),
]


def table():
    with open(os.path.join(ROOT, relation_sites.TABLE), encoding="utf-8") as f:
        return f.read()


def main():
    tree = firmware_sources(ROOT, relation_sites.EXTENSIONS)
    base = table()
    failed = 0
    found = relation_sites.check(tree, base)
    if found:
        failed += 1
        print("FAIL the tree as it is: %s" % found)
    for what, sources, rows, expected in CASES:
        text = base.replace(*rows) if isinstance(rows, tuple) else base + rows
        got = relation_sites.check(dict(tree, **sources), text)
        missing = [e for e in expected
                   if not any("%s: in %s:" % e[:2] in g and e[2] in g for g in got)]
        extra = [g for g in got if not any("%s: in %s:" % e[:2] in g and e[2] in g for e in expected)]
        if missing or extra:
            failed += 1
            print("FAIL %s: missing %s, extra %s" % (what, missing, extra))
        else:
            print("ok   %s" % what)
    print("relation sites fixtures: %d of %d failed" % (failed, len(CASES) + 1))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The wrapper follower (tools/registry/wrappers.py) on small sources: each
case gives the closure's entries it must hold and the names it must not.

usage: wrappers_test.py ROOT"""
import os
import sys

ROOT = os.path.abspath(sys.argv[1])
sys.path.insert(0, os.path.join(ROOT, "tools", "registry"))
from cscan import strip_code  # noqa: E402
from wrappers import Follower, call_sites, follow  # noqa: E402

POSITIONS = {"msg_print_xy": (2,), "msg_print_popup": (3,), "msg_get": (0,), "popup_yes_no": (0, 1)}
ARRAY_POSITIONS = {"popup_generic": (0,)}
# (what, {path: source}, {name: indexes the closure holds}, names it must not hold)
CASES = [
    ("a free wrapper", {"a.cpp": "void line(int row, int m) { msg_print_xy(0, row, m, 0, 0, 0); }"},
     {"line": (1,)}, []),
    ("a named lambda", {"a.cpp": "void f() {\n  auto row = [&](int r, int m) { msg_print_popup(5, 1, r, m); };\n"
                                 "  row(1, 548);\n}"},
     {"row": (1,)}, ["f"]),
    ("a const lambda with a default", {"a.cpp": "const auto say = [](int32_t n, int mode = 0) -> void { msg_get(n, &t); };"},
     {"say": (0,)}, []),
    ("a wrapper of a wrapper", {"a.cpp": "void title(int32_t m) { msg_get(m, &t); }\n",
                                "b.cpp": "void heading(int x, int32_t m, int y) { title(m); }\n"
                                         "void page(int32_t first) { heading(0, first, 1); }"},
     {"title": (0,), "heading": (1,), "page": (0,)}, []),
    ("each branch of a choice", {"a.cpp": "void pick(bool c, int32_t yes, int32_t no) { msg_get(c ? yes : no, &t); }"},
     {"pick": (1, 2)}, []),
    ("a choice's condition takes none", {"a.cpp": "void pick(int32_t c) { msg_get(c ? 3 : 4, &t); }"}, {}, ["pick"]),
    ("casts", {"a.cpp": "void a(uint32_t n) { msg_get(static_cast<int32_t>(n), &t); }\n"
                        "void b(unsigned n) { msg_get((int32_t)n, &t); }\n"
                        "void c(unsigned n) { msg_get(int32_t(n), &t); }\n"
                        "void d(unsigned n) { msg_get((n), &t); }"},
     {"a": (0,), "b": (0,), "c": (0,), "d": (0,)}, []),
    ("parameters that do not reach a position", {"a.cpp": "void count(int m, int n) {\n"
                                                          "  msg_get(m + 1, &t);\n  msg_print_xy(n, 0, MSG_YES, 0, 0, 0);\n"
                                                          "  msg_get(table[m], &t);\n  msg_get(lookup(m), &t);\n}"},
     {}, ["count"]),
    ("member functions in and out of the class", {"a.h": "struct Box {\n  void title(int32_t m) const { msg_get(m, &t); }\n"
                                                        "  void line(int y, int32_t m);\n};",
                                                 "a.cpp": "void Box::line(int y, int32_t m) { title(m); }\n"
                                                          "void use(Box& b, int32_t n) { b.line(0, n); }"},
     {"title": (0,), "line": (1,), "use": (1,)}, []),
    ("a call of several messages", {"a.cpp": "static void ask(int32_t q, int32_t r) { popup_yes_no(r, q); }"},
     {"ask": (0, 1)}, []),
    ("a cycle of wrappers", {"a.cpp": "void q(int32_t m, int d);\nvoid p(int32_t m, int d) { if (d) q(m, d - 1); }\n"
                                      "void q(int32_t m, int d) { if (d) p(m, d); else msg_get(m, &t); }"},
     {"p": (0,), "q": (0,)}, []),
    ("a lambda's parameter is not its function's", {"a.cpp": "void f(int32_t n) {\n"
                                                              "  auto show = [](int32_t n) { msg_get(n, &t); };\n"
                                                              "  show(MSG_YES);\n  other(n);\n}"},
     {"show": (0,)}, ["f"]),
    ("comments and strings hold no calls", {"a.cpp": "void f(int32_t n) {\n  // msg_get(n, &t);\n"
                                                     "  puts(\"msg_get(n, &t)\");\n}"},
     {}, ["f"]),
]

# (what, {path: source}, {name: indexes that take an array of numbers}, names that take none)
ARRAY_CASES = [
    ("an array's elements handed on", {"a.cpp": "void line(int y, int32_t n) { msg_print_xy(0, y, n, 0, 0, 0); }\n"
                                                "void lines(const int32_t* numbers, int count) {\n"
                                                "  for (int i = 0; i < count; ++i) line(24 * i, numbers[i]);\n}"},
     {"lines": (0,)}, ["line"]),
    ("an array handed on whole", {"a.cpp": "void show(int n, const uint32_t* m) { popup_generic(m, n, 1, 1, nullptr); }\n"
                                           "void both(const uint32_t* a) { show(3, a); }"},
     {"show": (1,), "both": (0,)}, []),
    ("an element's index is no array", {"a.cpp": "void row(const int32_t* t, int i) { msg_get(t[i] + 1, &x); }"},
     {}, ["row"]),
]


def check_sites():
    """A source's own `line` is not another source's: the closure names
    `line` once, the call sites tell the two apart."""
    sources = {"a.cpp": "namespace {\nvoid line(int y, int32_t m) { msg_print_xy(0, y, m, 0, 0, 0); }\n}\n"
                        "void f() { line(0, 311); }",
               "b.cpp": "static void line(int x0, int y0) { pixel(x0, y0); }\nvoid g() { line(0, 311); }",
               "c.cpp": "void h() { line(0, 2); }"}
    sites = call_sites({p: strip_code(t) for p, t in sources.items()}, POSITIONS)
    got = {p: sorted((name, indexes) for name, _, _, indexes in calls if name == "line") for p, calls in sites.items()}
    want = {"a.cpp": [("line", (1,))], "b.cpp": [], "c.cpp": []}
    return got == want, "call sites %r, wanted %r" % (got, want)


def check_table(cases, closure_of):
    """Runs a table of cases; the count of those that failed."""
    failed = 0
    for what, sources, holds, lacks in cases:
        closure = closure_of({p: strip_code(t) for p, t in sources.items()})
        wrong = {n: closure.get(n) for n, i in holds.items() if closure.get(n) != i}
        wrong.update({n: closure[n] for n in lacks if n in closure})
        wrong.update({n: closure.get(n) for n, i in POSITIONS.items() if n in closure and closure[n] != i})
        print("%s: %s" % ("FAILED" if wrong else "ok", what))
        if wrong:
            failed += 1
            print("  wanted %r and none of %r, got %r" % (holds, lacks, wrong))
    return failed


def main():
    failed = check_table(CASES, lambda sources: follow(sources, POSITIONS))
    failed += check_table(ARRAY_CASES, lambda sources: Follower(sources, POSITIONS, ARRAY_POSITIONS).close()
                          .closure("array"))
    ok, text = check_sites()
    print("%s: a name resolved in its own source" % ("ok" if ok else "FAILED"))
    if not ok:
        failed += 1
        print("  " + text)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

// Reports of uncaught exceptions: every frame passed, bare re-raise keeping
// the records, folded repeats, and errors raised by the language itself.
#include "tests/pycore/pycore_fixture.h"
#include <gtest/gtest.h>

namespace {

// Runs scripts that fail in known ways and compares the exit code and error text with the expected
// report. The first tests compare whole tracebacks built by lines, which ends each entry with a
// newline; the last walks a table and compares only the closing line. Each test makes one
// PycoreFixture, and some use it for several runs in turn.
std::string lines(std::initializer_list<const char*> l) {
  std::string s;
  for (const char* x : l) s += std::string(x) + "\n";
  return s;
}

}  // namespace

TEST(PycoreTraceback, BareRaiseKeepsEveryFrame) {
  PycoreFixture py;
  const char* src =
      "def h():\n"
      "    raise ValueError('bad')\n"
      "\n"
      "def g():\n"
      "    try: h()\n"
      "    except ValueError:\n"
      "        raise\n"
      "\n"
      "def main(): g()\n"
      "main()\n";
  PycoreRun r = py.run(src, "g.py");
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err, lines({"Traceback (most recent call last):", "  File \"g.py\", line 10, in <module>",
                          "  File \"g.py\", line 9, in main", "  File \"g.py\", line 5, in g",
                          "  File \"g.py\", line 2, in h", "ValueError: bad"}));
}

TEST(PycoreTraceback, RaiseAgainAddsTheRaisingLine) {
  PycoreFixture py;
  const char* src =
      "def h():\n"
      "    raise KeyError('k')\n"
      "def g():\n"
      "    try:\n"
      "        h()\n"
      "    except KeyError as e:\n"
      "        err = e\n"
      "    raise err\n"
      "g()\n";
  PycoreRun r = py.run(src, "t.py");
  EXPECT_EQ(r.err, lines({"Traceback (most recent call last):", "  File \"t.py\", line 9, in <module>",
                          "  File \"t.py\", line 8, in g", "  File \"t.py\", line 5, in g",
                          "  File \"t.py\", line 2, in h", "KeyError: 'k'"}));
}

TEST(PycoreTraceback, RecursionFoldsRepeatedLines) {
  PycoreFixture py;
  PycoreRun r = py.run("def f(): f()\nf()\n", "<stdin>");
  EXPECT_EQ(r.rc, 1);
  // Three equal entries are printed and the rest folded: 3 + 996 makes 999 calls of f, and the
  // module's frame brings the total to 1000.
  EXPECT_EQ(r.err, lines({"Traceback (most recent call last):", "  File \"<stdin>\", line 2, in <module>",
                          "  File \"<stdin>\", line 1, in f", "  File \"<stdin>\", line 1, in f",
                          "  File \"<stdin>\", line 1, in f", "  [Previous line repeated 996 more times]",
                          "RuntimeError: maximum recursion depth exceeded"}));
  // the core is usable afterwards
  EXPECT_EQ(py.run("def d(n):\n    return 0 if n == 0 else 1 + d(n - 1)\nprint(d(900))\n").out, "900\n");
}

TEST(PycoreTraceback, LanguageRaisedErrors) {
  PycoreFixture py;
  // A null last means the script must finish with code 0; otherwise last is the final line of the
  // report, without its newline.
  struct Case { const char* src; const char* out; const char* last; };
  // In the first case close() raises GeneratorExit at the yield; the generator prints its name and
  // re-raises it, and close() absorbs it, so the script goes on to print closed. The dictionary
  // case fails when the loop asks for its next key after the insertion, not at the insertion
  // itself.
  const Case cases[] = {
    {"def g():\n    try:\n        yield 1\n    except BaseException as e:\n        print(type(e).__name__)\n        raise\n"
     "x = g()\nnext(x)\nx.close()\nprint('closed')\n",
     "GeneratorExit\nclosed\n", nullptr},
    {"x = 1\n    y = 2\n", "", "IndentationError: unexpected indent"},
    {"def f():\n    print(v)\n    v = 1\nf()\n", "",
     "UnboundLocalError: cannot access local variable 'v' where it is not associated with a value"},
    {"class A:\n    def f(self, x): pass\nA().f(1, 2)\n", "",
     "TypeError: A.f() takes 2 positional arguments but 3 were given"},
    {"class A:\n    def __repr__(self): return 1\nrepr(A())\n", "", "TypeError: __repr__ returned non-string (type int)"},
    {"class A:\n    def __init__(self): return 1\nA()\n", "", "TypeError: __init__() should return None, not 'int'"},
    {"class A:\n    def __len__(self): return -1\nlen(A())\n", "", "ValueError: __len__() should return >= 0"},
    {"class A:\n    def __eq__(self, o): return True\n{A(): 1}\n", "", "TypeError: unhashable type: 'A'"},
    {"d = {1: 2}\nfor k in d: d[3] = 4\n", "", "RuntimeError: dictionary changed size during iteration"},
    {"class A:\n    def __repr__(self): return repr(self)\nrepr(A())\n", "", "RuntimeError: maximum recursion depth exceeded"},
    {"raise ValueError\n", "", "ValueError"},
    {"raise KeyError('')\n", "", "KeyError: ''"},
  };
  for (const Case& c : cases) {
    PycoreRun r = py.run(c.src, "t.py");
    EXPECT_EQ(r.out, c.out) << c.src;
    if (c.last) {
      EXPECT_EQ(r.rc, 1) << c.src;
      // Must be an ASSERT, since back() on an empty vector is undefined; a failure here also ends
      // the test before the remaining cases.
      ASSERT_FALSE(r.err_writes.empty()) << c.src;
      // The final line has to arrive as one write of its own, so splitting it or joining it to the
      // frame lines would fail here even if the full text were the same.
      EXPECT_EQ(r.err_writes.back(), std::string(c.last) + "\n") << c.src;
    } else {
      EXPECT_EQ(r.rc, 0) << c.src << r.err;
    }
  }
}

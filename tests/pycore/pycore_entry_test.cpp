// The entry points: continuation test, shell input, line ends, error report.
#include "tests/pycore/pycore_fixture.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>

// Runs short Python sources through PycoreFixture and compares the printed text, the separate
// writes on the error stream and the return code. Other cases ask pycore_needs_more whether a
// shell input is still unfinished. Where one fixture serves several runs, names and heap carry
// over from one to the next. The fixture only declares its fatal hook; the definition stands here,
// and it aborts because the hook must not return.
void PycoreFixture::fatal(void*, const char* reason) {
  fprintf(stderr, "pycore fatal: %s\n", reason);
  abort();
}

TEST(PycoreEntry, ContinuationTest) {
  PycoreFixture py;
  ASSERT_TRUE(py.ok());
  // More input is wanted after an open bracket, an open triple quote, a backslash at the end or a
  // block's colon, even with a comment behind it. A quote left open in 'abc or a stray closing
  // bracket cannot be mended by another line, so those are not continued.
  struct Case { const char* text; bool more; };
  const Case cases[] = {
    {"for i in range(3):", true}, {"if x:  # c", true}, {"d = {1: [2,", true}, {"s = \"\"\"ab", true},
    {"x = 1 + \\", true}, {"def f(a,", true}, {"class A:", true}, {"s = '''a\nb", true},
    {"for i in range(3): print(i)", false}, {"print('a:')", false}, {"'abc", false}, {"", false},
    {"x = 1", false}, {"d = {1: 2}", false}, {"# just a comment:", false}, {"x = ')' + \"(\"", false},
    {"lambda: 1", false}, {"\xff\xfe", false}, {"s = '''a'''", false}, {")", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pycore_needs_more(c.text, (uint32_t)strlen(c.text)), c.more) << c.text;
}

TEST(PycoreEntry, ShellInputPrintsExpressionValues) {
  PycoreFixture py;
  // Single mode prints the value of each expression statement, also inside a loop, but not inside
  // a function body. None is skipped by itself, so f() prints nothing, yet it appears within the
  // list.
  const char* lines[] = {"x = 5", "x", "for i in range(3): i", "1; 2", "None", "'s'", "def f(): 7", "f()", "[x, None]"};
  std::string out;
  for (const char* l : lines) out += py.run(l, "<stdin>", PYCORE_SINGLE).out;
  EXPECT_EQ(out, "5\n0\n1\n2\n1\n2\n's'\n[5, None]\n");
}

TEST(PycoreEntry, LineEndsAndBomGiveTheSameRun) {
  const std::string lf = "x = 'a'\nif x:\n    print(x, \"\"\"t\nu\"\"\")\ny = (1,\n  2)\nprint(y)\n";
  std::string crlf, cr;
  // Every line end is replaced, also the one inside the triple-quoted string, so equal output
  // shows that line ends within a literal are turned into LF too.
  for (char c : lf) {
    if (c == '\n') { crlf += "\r\n"; cr += '\r'; }
    else { crlf += c; cr += c; }
  }
  PycoreFixture py;
  std::string want = py.run(lf).out;
  EXPECT_EQ(want, "a t\nu\n(1, 2)\n");
  EXPECT_EQ(py.run(crlf).out, want);
  EXPECT_EQ(py.run(cr).out, want);
  EXPECT_EQ(py.run("\xEF\xBB\xBF" + crlf).out, want);
}

TEST(PycoreEntry, ReportIsOneWritePerLine) {
  PycoreFixture py;
  PycoreRun r = py.run("print('kept')\ndef area(w):\n    return w / 0\narea(2)\n", "abc.py");
  EXPECT_EQ(r.rc, 1);
  // What was printed before the error stays on its own stream.
  EXPECT_EQ(r.out, "kept\n");
  std::vector<std::string> want = {
    "Traceback (most recent call last):\n", "  File \"abc.py\", line 4, in <module>\n",
    "  File \"abc.py\", line 3, in area\n", "ZeroDivisionError: division by zero\n"};
  EXPECT_EQ(r.err_writes, want);
}

TEST(PycoreEntry, SyntaxErrorsReportTheirLine) {
  PycoreFixture py;
  // text is a std::string because one case holds a null byte, which needs the explicit length 6.
  // Several cases, such as the f-string, 1_000 and :=, are forms this core is expected to refuse.
  struct Case { std::string text; const char* last; int line; };
  const Case cases[] = {
    {"x = f\"{1}\"", "SyntaxError: invalid syntax", 1},
    {"x = 1_000", "SyntaxError: invalid syntax", 1},
    {"a = 1\nb = a @ a", "SyntaxError: invalid syntax", 2},
    {"if (x := 1): pass", "SyntaxError: invalid syntax", 1},
    {"x = 1\n  y = 2", "IndentationError: unexpected indent", 2},
    {"def f():\nreturn 1", "IndentationError: expected an indented block", 2},
    {"return 5", "SyntaxError: 'return' outside function", 1},
    {"def f(a, /, b): pass", "SyntaxError: invalid syntax", 1},
    {"x = [*a, 1]", "SyntaxError: can use starred expression only as assignment target", 1},
    {"async def f(): pass", "SyntaxError: invalid syntax", 1},
    {"x = '\\N{DASH}'", "SyntaxError: (unicode error) 'unicodeescape' codec can't decode bytes: malformed \\N character escape", 1},
    {"x = 012", "SyntaxError: leading zeros in decimal integer literals are not permitted; use an 0o prefix for octal integers", 1},
    {std::string("x = 1\0", 6), "SyntaxError: source code cannot contain null bytes", 1},
    {"x = '\xC3'", "SyntaxError: invalid utf-8 encoding", 1},
  };
  for (const Case& c : cases) {
    PycoreRun r = py.run(c.text, "t.py");
    EXPECT_EQ(r.rc, 1) << c.text;
    // Guards the indexing below. The last write is taken with back() because other lines may stand
    // between the position and the message.
    ASSERT_GE(r.err_writes.size(), 3u) << c.text;
    EXPECT_EQ(r.err_writes[0], "Traceback (most recent call last):\n");
    EXPECT_EQ(r.err_writes[1], "  File \"t.py\", line " + std::to_string(c.line) + "\n") << c.text;
    EXPECT_EQ(r.err_writes.back(), std::string(c.last) + "\n") << c.text;
  }
  // The limit lies between the two: 201 nested parentheses are refused, 200 still run.
  std::string deep = std::string(201, '(') + std::string(201, ')');
  EXPECT_EQ(py.run(deep).err_writes.back(), "SyntaxError: too many nested parentheses\n");
  std::string ok = "x = " + std::string(200, '(') + "1" + std::string(200, ')') + "\nprint(x)";
  EXPECT_EQ(py.run(ok).out, "1\n");
}

TEST(PycoreEntry, StateCarriesAcrossShellInputs) {
  PycoreFixture py;
  // An input that fails must leave the interpreter usable for the next ones.
  EXPECT_EQ(py.run("1/0", "<stdin>", PYCORE_SINGLE).rc, 1);
  EXPECT_EQ(py.run("y = [1]", "<stdin>", PYCORE_SINGLE).rc, 0);
  EXPECT_EQ(py.run("y + [2]", "<stdin>", PYCORE_SINGLE).out, "[1, 2]\n");
}

TEST(PycoreEntry, CollectBetweenRunsKeepsWhatTheProgramReaches) {
  // One MiB instead of the default 16 keeps the heap small against the strings made here.
  PycoreFixture py(1u << 20);
  py.run("keep = [str(i) for i in range(2000)]\ngarbage = [str(i) * 3 for i in range(3000)]\ngarbage = None\n");
  uint32_t size, before, after, collections;
  pycore_mem_report(&size, &before, &collections);
  pycore_collect();
  pycore_mem_report(&size, &after, &collections);
  EXPECT_GE(collections, 1u);
  // The digits of 0 to 1999 add up to 10 + 180 + 2700 + 4000 = 6890, so a single kept string lost
  // or overwritten is likely to show.
  EXPECT_EQ(py.run("print(len(keep), keep[1999], sum(len(s) for s in keep))").out, "2000 1999 6890\n");
}

// Shell lines through the port: continuation, REPL printing, state kept
// across lines and errors, restarts on a fresh heap.
#include "tests/pyport/pyport_fixture.h"

namespace {
using Lines = std::vector<std::string>;
using pyport_run = PortTest;

// Feeds shell lines to the interpreter through run() and checks the output records. Interpreter
// state lasts from one run() to the next until pyport_start builds a new heap. Output also piles
// up in g_out within a test, so a test that wants only the latest lines clears it first. Records
// that start with "!" came from the error stream.
TEST_F(pyport_run, HeapIsOneMebibyteOfTheFirmwareHeap) {
  void* heap = pyport_heap();
  ASSERT_NE(heap, nullptr);
  EXPECT_GE(host_heap_slot_of(heap), 0);
  EXPECT_EQ(host_heap_total(), kPyportHeapSize);
  pyport_start();  // a restart gives the old block back first
  EXPECT_EQ(host_heap_total(), kPyportHeapSize);
}

TEST_F(pyport_run, ExpressionValuesPrintAndStatementsDoNot) {
  EXPECT_EQ(run({"x = 6", "x * 7", "None", "print('a', 2 ** 100)"}),
            (Lines{"42", "a 1267650600228229401496703205376"}));
}

TEST_F(pyport_run, UnfinishedLinesRunNothing) {
  // An unfinished line is dropped without an error and is not joined to the next one: after "s =
  // '''abc", print(1) still runs as a line of its own.
  for (const char* line : {"for i in range(3):", "if True:", "x = (1,", "s = '''abc", "y = 1 + \\"}) {
    g_out = PortOutput{};
    EXPECT_EQ(run({line, "print(1)"}), Lines{"1"}) << line;
  }
}

TEST_F(pyport_run, ErrorsAreTracebacksAndTheStateSurvives) {
  Lines out = run({"x = 5", "1 +", "print(x)"});
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(out.back(), "5");
  // rfind with position 0 matches only at the start, so this is a prefix test. The record before
  // the last is the end of the traceback.
  EXPECT_EQ(out[out.size() - 2].rfind("!SyntaxError", 0), 0u) << out[out.size() - 2];
  g_out = PortOutput{};
  // Even at four bytes an entry the list needs 1,600,000 bytes, more than the one-mebibyte heap.
  // The assignment would come after the list is built, so x keeps its 5.
  out = run({"x = [0] * 400000", "print(x)"});
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(out[out.size() - 2], "!MemoryError");
  EXPECT_EQ(out.back(), "5") << "the failed statement left x alone";
}

TEST_F(pyport_run, OnlyTheFourModulesImport) {
  // randint(3, 3) has one possible result, so the line does not depend on the seed.
  Lines out = run({"import math, random, builtins", "print(math.floor(7.5), random.randint(3, 3))"});
  EXPECT_EQ(out, Lines{"7 3"});
  for (const char* line : {"import sys", "import os", "import gc"}) {
    g_out = PortOutput{};
    out = run({line});
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back().rfind("!ImportError", 0), 0u) << line << ": " << out.back();
  }
}

TEST_F(pyport_run, RunawayRecursionIsTheCoreError) {
  Lines out = run({"def f(n): return f(n + 1)", "f(0)", "print(5)"});
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(out.back(), "5");
  const std::string& err = out[out.size() - 2];
  EXPECT_TRUE(err.rfind("!RuntimeError", 0) == 0 || err.rfind("!RecursionError", 0) == 0) << err;
}

TEST_F(pyport_run, SystemExitEndsTheLineSilently) {
  // The exit ends its own line without a traceback, with or without a code, and the interpreter
  // goes on to the next line.
  EXPECT_EQ(run({"if True:\n  print('a')\n  raise SystemExit", "raise SystemExit(3)", "print('b')"}), (Lines{"a", "b"}));
}

TEST_F(pyport_run, RestartForgetsEverything) {
  run({"x = 1"});
  pyport_start();
  Lines out = run({"print(x)"});
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back().rfind("!NameError", 0), 0u) << out.back();
}

TEST_F(pyport_run, RefusedHeapIsFatal) {
  pyport_release_heap();
  // This leaves kPyportHeapSize - 1 bytes, one too few. The port's heap has to be released first,
  // or the filler itself would go one byte over the budget.
  void* filler = host_heap_alloc(kHeapBudget - kPyportHeapSize + 1);
  ASSERT_NE(filler, nullptr);
  EXPECT_THROW(pyport_start(), PortFatal);
  EXPECT_EQ(pyport_heap(), nullptr);
  host_heap_free(filler);
}
}  // namespace

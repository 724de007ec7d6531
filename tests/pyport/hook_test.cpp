// How often the interpreter reaches the hook body and what a break does to
// the running line and its output.
#include <algorithm>

#include "tests/pyport/pyport_fixture.h"

namespace {
using Lines = std::vector<std::string>;

int g_body_runs = 0, g_text_runs = 0, g_stop_at = 0;
int counting_body() { return ++g_body_runs == g_stop_at ? 1 : 0; }
int counting_text() { return ++g_text_runs == g_stop_at ? 1 : 0; }

class pyport_hook : public PortTest {
 protected:
  void SetUp() override {
    PortTest::SetUp();
    g_body_runs = g_text_runs = g_stop_at = 0;
    pyport_set_polls(counting_body, counting_text);
  }
};

TEST_F(pyport_hook, BytecodeLoopRunsTheBodyBeforeThe12thOpcodeThenEvery102nd) {
  // "while i < N: i += 1" runs 9 opcodes a round and 6 more (the last test
  // and the end of the input); "i = 0" runs 4. Few enough runs that no
  // twelfth entry into the loop adds a poll.
  const struct {
    int rounds, runs;
  } kCases[] = {{0, 0}, {11, 1}, {12, 2}, {10200, 900}};
  for (const auto& c : kCases) {
    g_body_runs = 0;
    std::string loop = "while i < " + std::to_string(c.rounds) + ": i += 1";
    run({"i = 0", loop.c_str()});
    EXPECT_EQ(g_body_runs, c.runs) << c.rounds << " rounds, " << 9 * c.rounds + 6 << " opcodes";
  }
}

TEST_F(pyport_hook, EveryReturnFromACallRunsTheBody) {
  run({"def f(): pass"});
  g_body_runs = 0;
  run({"for i in range(1000): f()"});
  EXPECT_GE(g_body_runs, 1000);
}

TEST_F(pyport_hook, LongArithmeticPolls) {
  run({"x = 7 ** 40000"});
  EXPECT_GE(g_body_runs, 5) << "long multiplication runs the body every 51 limb steps";
  run({"s = str(x)"});
  EXPECT_GE(g_text_runs, 5) << "conversion to text polls every 6 division rounds";
}

TEST_F(pyport_hook, BreakRaisesKeyboardInterruptAndLosesThePendingLine) {
  g_stop_at = 3;
  Lines out = run({"while True: print('x', end='')"});
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.front(), "!Traceback (most recent call last):");
  EXPECT_EQ(out.back(), "!KeyboardInterrupt");
  EXPECT_GE(g_out.discards, 1);
  EXPECT_EQ(g_pyport_interrupt.load(), 0u) << "raising the break clears the flag";
  g_out = PortOutput{};
  EXPECT_EQ(run({"print('next')"}), Lines{"next"});
}

TEST_F(pyport_hook, BreakStopsALongMultiplication) {
  g_stop_at = 2;
  Lines out = run({"x = 3 ** 3000000", "print(x == 0 or x > 0)"});
  ASSERT_GE(out.size(), 2u);
  EXPECT_NE(std::find(out.begin(), out.end(), "!KeyboardInterrupt"), out.end());
  EXPECT_EQ(out.back().rfind("!NameError", 0), 0u) << "the interrupted product is never stored";
}

TEST_F(pyport_hook, OutputIsIgnoredWhileTheFlagIsSet) {
  g_pyport_interrupt = 1;
  pyport_exec_line("print('lost')");
  pyport_clear_interrupt();
  EXPECT_TRUE(g_out.lines.empty());
  EXPECT_TRUE(g_out.pending.empty());
}
}  // namespace

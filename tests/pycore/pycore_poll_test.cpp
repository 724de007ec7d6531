// How often the core asks the port whether to stop, counted exactly on code
// whose work is known: before the 12th opcode of a run and every 102nd after
// it, on every 12th entry into the bytecode loop, every 51 rows of a long
// product and every 6 division rounds of a long int turned to text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "pycore/pycore.h"

namespace {
class PollCount : public ::testing::Test {
 protected:
  void SetUp() override {
    PycoreHooks hooks{};
    hooks.write = [](void*, int, const char*, uint32_t) { return static_cast<int>(PYCORE_OK); };
    hooks.fatal = [](void*, const char* reason) {
      ADD_FAILURE() << reason;
      std::abort();
    };
    hooks.poll = [](void* ctx, const char* site) {
      ++(*static_cast<std::map<std::string, int>*>(ctx))[site];
      return 0;
    };
    hooks.ctx = &polls_;
    ASSERT_TRUE(pycore_init(block_.data(), static_cast<uint32_t>(block_.size()), &hooks));
  }
  // The polls of one run, by site.
  std::map<std::string, int> run(const std::string& text) {
    polls_.clear();
    EXPECT_EQ(pycore_run(text.data(), static_cast<uint32_t>(text.size()), "<poll>", PYCORE_FILE), 0) << text;
    return polls_;
  }

  std::vector<char> block_ = std::vector<char>(8u << 20);
  std::map<std::string, int> polls_;
};

TEST_F(PollCount, BeforeThe12thOpcodeThenEvery102nd) {
  // "x = 1" is two opcodes; a module ends with two more. The first run is
  // the first entry into the loop, which does not poll.
  const struct {
    int lines, polls;
  } kCases[] = {{4, 0}, {5, 1}, {55, 1}, {56, 2}, {106, 2}, {107, 3}};
  bool first = true;
  for (const auto& c : kCases) {
    std::string text;
    for (int i = 0; i < c.lines; ++i) text += "x = 1\n";
    // Fresh loop-entry count for each case: entries stay below 12.
    if (!first) SetUp();
    first = false;
    EXPECT_EQ(run(text)["vm"], c.polls) << c.lines << " lines, " << 2 * c.lines + 2 << " opcodes";
  }
}

TEST_F(PollCount, OpcodesRunTogetherStillCountOneByOne) {
  // A loop over a range stores its variable, and an int comparison takes the
  // branch after it, within one opcode's code; the polls are those of every
  // opcode run on its own (the counts of a core without that).
  run("n = 10 ** 9\nr = range(5003)\n"
      "def f(it):\n    for i in it:\n        if i < n:\n            x = 1\n");
  const struct {
    const char* text;
    int polls;
  } kCases[] = {
      {"for i in r:\n    if i < n:\n        x = 1\n", 442},
      {"f(r)\n", 443},
      {"i = 0\nwhile i < 5003:\n    i = i + 1\n", 442},
  };
  for (const auto& c : kCases) EXPECT_EQ(run(c.text)["vm"], c.polls) << c.text;
}

TEST_F(PollCount, PythonCallsAreEntriesAndTheirReturnsPoll) {
  // Calls of Python functions, plain ones and those bound by keyword, count
  // as entries into the loop as a run does, and each return polls.
  run("def g(a=0):\n    pass\nr = range(1200)\n");
  const struct {
    const char* text;
    int opcodes_per_round;
  } kCases[] = {
      // FOR_ITER and its store, LOAD_GLOBAL, CALL, g's two, POP_TOP, JUMP
      {"for i in r:\n    g()\n", 8},
      // CALL_EX's tuple and keyword dict are built first
      {"for i in r:\n    g(a=1)\n", 14},
  };
  for (const auto& c : kCases) {
    const int opcodes = 1200 * c.opcodes_per_round;
    const int entries = 1200 / 12;
    const int polls = run(c.text)["vm"];
    EXPECT_NEAR(polls, opcodes / 102 + entries + 1200, 2) << c.text;
  }
}

TEST_F(PollCount, Every12thEntryIntoTheLoop) {
  int polls = 0;
  // Each run of "pass" enters the loop once and runs two opcodes.
  for (int i = 1; i <= 36; ++i) polls += run("pass\n")["vm"];
  EXPECT_EQ(polls, 3);
}

TEST_F(PollCount, LongProductsEvery51Rows) {
  // 1 << (32 k - 1) has k limbs; the rows are the left operand's limbs, and
  // a right operand of 50 limbs or fewer never polls.
  run("a = 1 << (32 * 153 - 1)\nb = 1 << (32 * 60 - 1)\nc = 1 << (32 * 50 - 1)\n");
  EXPECT_EQ(run("p = a * b\n")["mul"], 3);
  EXPECT_EQ(run("p = b * a\n")["mul"], 1);
  EXPECT_EQ(run("p = a * c\n")["mul"], 0);
  EXPECT_EQ(run("p = b * b\n")["mul"], 1);
}

TEST_F(PollCount, TextOfALongIntEvery6Rounds) {
  // 10^(9R) loses exactly nine digits a round, so the limbs left after round
  // r are those of 10^(9(R - r)); rounds with more than 64 limbs left poll.
  const int R = 300;
  int expected = 0;
  for (int r = 6; r <= R; r += 6) {
    const int digits = 9 * (R - r);
    const int bits = static_cast<int>(std::floor(digits * std::log2(10.0))) + 1;
    if ((bits + 31) / 32 > 64) ++expected;
  }
  ASSERT_GT(expected, 5);
  run("x = 10 ** " + std::to_string(9 * R) + "\n");
  EXPECT_EQ(run("s = str(x)\n")["text"], expected);
}
}  // namespace

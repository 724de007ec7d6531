// Ran# and the random functions as command lines: their arguments read up to
// ')', the generator's seeded sequences, the argument errors, and no work
// block left behind by a call, whether it succeeds or fails.
#include <algorithm>
#include <sstream>

#include "platform/clock.h"
#include "tests/expr/line_fixture.h"

namespace {
int used_slots() {
  int n = 0;
  for (uint32_t a : g_work_block_addr) n += a != 0;
  return n;
}

struct Case {
  const char* line;
  const char* value;
};

class RandomOperands : public LineTest {
 protected:
  // Runs the lines in order; each value must match, and the list results
  // are given back before the next line.
  void expect_lines(const Case* cases, size_t n) {
    const int before = used_slots();
    for (size_t i = 0; i < n; ++i) {
      LineRun r = run(cases[i].line);
      EXPECT_EQ(r.value, cases[i].value) << cases[i].line;
      val_release(&r.raw);
      EXPECT_EQ(used_slots(), before) << cases[i].line;
    }
  }
};
}  // namespace

TEST_F(RandomOperands, SeededSequencesRestartAndContinue) {
  const Case cases[] = {
      {"Ran#0", "R 0"},  // also clears the state left by earlier tests
      {"Ran#3", "R 8.60055359E-2"},
      {"Ran#3", "R 5.546510819E-1"},
      {"Ran#3", "R 9.606003649E-1"},
      {"Ran#4", "R 7.754934124E-1"},
      {"Ran#3", "R 8.60055359E-2"},  // another digit in between starts seed 3 over
      {"Ran#4", "R 7.754934124E-1"},
      {"RanList#(5,3)", "L 5 8.60055359E-2 5.546510819E-1 9.606003649E-1 9.183966908E-1 1.540992826E-1"},
      {"Ran#3", "R 6.064547907E-1"},  // RanList# left its digit: Ran#3 draws the sixth value
      {"Ran#0", "R 0"},
      {"Ran#3+Ran#0", "R 8.60055359E-2"},  // the digit ends the operand; the line reads on
  };
  expect_lines(cases, std::size(cases));
}

TEST_F(RandomOperands, ArgumentsAreScreened) {
  const Case cases[] = {
      {"Ran#12", "E 62"},
      {"Ran#1.5", "E 62"},
      {"RanInt#(6,1)", "E 76"},
      {"RanInt#(3,3)", "E 76"},
      {"RanInt#(1.5,3)", "E 64"},
      {"RanInt#(1)", "E 2"},
      {"RanInt#(1,6,2,3)", "E 2"},
      {"RanInt#(1,6,2 3)", "E 2"},
      {"RanInt#(1,6,1/0)", "E 3"},  // an argument's own error is passed on
      {"RanList#(5,10)", "E 16"},
      {"RanList#(1000)", "E 16"},
      {"RanList#(1.5)", "E 64"},
      {"RanList#(2,3,4)", "E 2"},
      {"RanBin#(100001,0.5)", "E 16"},
      {"RanBin#(10,0)", "R 0"},
      {"RanBin#(10,1)", "R 1E1"},
      {"RanNorm#(0,5)", "E 16"},
      {"RanSamp#(5,2)", "E 66"},
      {"RanSamp#({1,2,3},4,1)", "E 16"},  // the list is given back on the error path too
      {"RanSamp#({1,2,3},2,1,1)", "E 2"},
      {"RanSamp#({7},3,0)", "L 3 7E0 7E0 7E0"},
      {"d/dx(Ran#,1)", "E 2"},
      {"d/dx(RanInt#(1,6),1)", "E 2"},
      {"d/dx(RanSamp#({1,2},1),1)", "E 2"},
  };
  expect_lines(cases, std::size(cases));
}

TEST_F(RandomOperands, DrawsStayInTheirRanges) {
  // A virtual clock past tick 0: the unseeded draws then leave the generator's fixed point.
  const ClockMode mode = plat_clock_mode();
  plat_clock_set_mode(ClockMode::Virtual);
  plat_clock_advance(12345);
  const int before = used_slots();
  auto elements = [](const std::string& text) {
    std::istringstream in(text);
    std::string kind, n, e;
    in >> kind >> n;
    std::vector<std::string> out;
    while (in >> e) out.push_back(e);
    return out;
  };
  LineRun dice = run("RanInt#(1,6,20)");
  const std::vector<std::string> faces = elements(dice.value);
  EXPECT_EQ(faces.size(), 20u) << dice.value;
  for (const std::string& f : faces)
    EXPECT_TRUE(f.size() == 3 && f[0] >= '1' && f[0] <= '6' && f.substr(1) == "E0") << f;
  EXPECT_NE(std::count(faces.begin(), faces.end(), faces[0]), 20) << dice.value;
  val_release(&dice.raw);
  LineRun perm = run("RanSamp#({1,2,3},3,1)");
  std::vector<std::string> picks = elements(perm.value);
  std::sort(picks.begin(), picks.end());
  EXPECT_EQ(picks, (std::vector<std::string>{"1E0", "2E0", "3E0"})) << perm.value;
  val_release(&perm.raw);
  EXPECT_EQ(used_slots(), before);
  plat_clock_set_mode(mode);
}

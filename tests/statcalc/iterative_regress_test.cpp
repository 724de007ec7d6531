// SinReg and LogisticReg on data that lie on their curves, their refusals,
// and breaks at every stage leaving no work block behind.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "firmware/statcalc/regress/regress.h"
#include "tests/statcalc/regress_fixture.h"

namespace {

// Fits sine and logistic curves to lists whose coefficients are known beforehand, then checks
// coefficients, refusal codes and work blocks. Doubles become decimal words, the words become
// lists, and one shared runner passes them to the chosen worker and turns the result back into
// doubles. That runner compares the recorded blocks before and after each fit, so every test also
// checks for leaks, on failures too. The break tests must arm the poll again before each run,
// because its counter keeps falling.
class IterativeRegress : public RegressFixture {
 protected:
  static ListRef numbers(const std::vector<double>& v) {
    std::vector<std::string> texts;
    char buf[40];
    for (double d : v) std::snprintf(buf, sizeof buf, "%.15g", d), texts.emplace_back(buf);
    // Pointers are taken only once texts is complete. A growing vector moves its strings, and
    // pointers taken earlier would dangle.
    std::vector<const char*> p;
    for (const std::string& t : texts) p.push_back(t.c_str());
    return list_value(p);
  }
  // The worker's elements as doubles, or {} with *code; blocks checked.
  std::vector<double> run(bool sine, const std::vector<double>& x, const std::vector<double>& y, uint16_t* code) {
    return run_lists(sine, numbers(x), numbers(y), code);
  }
  std::vector<double> run_lists(bool sine, const ListRef& lx, const ListRef& ly, uint16_t* code) {
    // Both argument lists exist by now, so their blocks belong to the baseline and only what the
    // worker leaves behind can change the count.
    const uint32_t before = recorded_blocks();
    ListRef slot{};
    const int ok = sine ? reg_sin(&lx, &ly, &slot) : reg_logistic(&lx, &ly, &slot);
    *code = ok ? 0 : slot.b[1];
    std::vector<double> out;
    if (ok) {
      // The length is read from slot before the result is taken, and the result must be taken
      // before the block count below.
      std::vector<BcdReal> v(listref_count(slot));
      reg_take_result_list(&slot, v.data());
      for (const BcdReal& r : v) {
        BcdWork w;
        num_to_work(&r, &w);
        out.push_back(static_cast<double>(number(w)));
      }
    }
    EXPECT_EQ(recorded_blocks(), before);
    return out;
  }
  static std::vector<double> range(int from, int to) {
    // Both ends are included: range(-2, 6) gives nine values.
    std::vector<double> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
  }
  static std::vector<double> map(const std::vector<double>& x, const std::function<double(double)>& f) {
    std::vector<double> y;
    for (double v : x) y.push_back(f(v));
    return y;
  }
};

TEST_F(IterativeRegress, SineOnItsCurve) {
  const std::vector<double> uneven = {1, 1.7, 2.2, 3.5, 4.1, 5, 6.3, 7.7, 8, 9.4, 10.2, 11.9};
  struct Case {
    std::vector<double> x;
    double a, b, c, d;
  } cases[] = {{range(1, 12), 3, 0.5, 1, 2}, {uneven, 3, 0.5, 1, 2}, {range(0, 23), 2, 1.2, -0.4, 5}};
  for (const Case& c : cases) {
    uint16_t code = 0;
    const auto y = map(c.x, [&](double x) { return c.a * std::sin(c.b * x + c.c) + c.d; });
    const std::vector<double> got = run(true, c.x, y, &code);
    // A failed run returns an empty vector, so the test must stop here before it indexes got.
    ASSERT_EQ(code, 0);
    EXPECT_NEAR(got[1], c.b, 2e-6 * c.b);
    EXPECT_NEAR(got[0], c.a, 1e-5 * c.a);
    EXPECT_NEAR(got[3], c.d, 1e-5 * c.d);
    // The bound on c is absolute because c is -0.4 in the third case, where a bound scaled by c
    // would be negative.
    EXPECT_NEAR(got[2], c.c, 1e-5);
  }
  uint16_t code = 0;
  // Constant y give a sine nothing to follow, yet the fit must succeed: amplitude 0 within 1e-10
  // and d exactly 5.
  const std::vector<double> flat = run(true, range(1, 6), std::vector<double>(6, 5), &code);
  ASSERT_EQ(code, 0);
  EXPECT_NEAR(flat[1], M_PI / 5, 1e-13);
  EXPECT_LT(std::fabs(flat[0]), 1e-10);
  EXPECT_EQ(flat[3], 5);
}

TEST_F(IterativeRegress, LogisticOnItsCurve) {
  struct Case {
    std::vector<double> x;
    double a, b, c;
  } cases[] = {{range(0, 10), 5, 1, 10}, {range(-2, 6), 5, 1, 10}, {range(0, 7), 20, 0.8, 100}};
  for (const Case& c : cases) {
    uint16_t code = 0;
    const auto y = map(c.x, [&](double x) { return c.c / (1 + c.a * std::exp(-c.b * x)); });
    const std::vector<double> got = run(false, c.x, y, &code);
    ASSERT_EQ(code, 0);
    EXPECT_NEAR(got[0], c.a, 1e-6 * c.a);
    EXPECT_NEAR(got[1], c.b, 1e-6 * c.b);
    EXPECT_NEAR(got[2], c.c, 1e-6 * c.c);
    // This element must be exactly 0 although the y were rounded to 15 digits and lie only nearly
    // on the curve.
    EXPECT_EQ(got[3], 0);
  }
}

// x that agree in their first 13 places are distinct x: SinReg fits them as
// it fits the same data moved to 0, and LogisticReg no longer refuses them.
TEST_F(IterativeRegress, XThatAgreeInThirteenPlaces) {
  const struct {
    const char *base, *step;
  } series[] = {{"1700000000000", "0.25"}, {"1700000000", "0.0001"}, {"1000000", "0.00000001"}};
  std::string y;
  char buf[40];
  // One period is five steps of k, whatever the step of x. The leading space of each word is
  // harmless, since empty fields are dropped when the list is built.
  for (int k = 0; k < 12; ++k)
    std::snprintf(buf, sizeof buf, " %.12g", 10 * std::sin(2 * M_PI * k / 5 + 0.3) + 50), y += buf;
  for (const auto& s : series) {
    std::string x;
    for (int k = 0; k < 12; ++k) {
      // The product lands in step and the sum in at, so all three are made anew for each k. With
      // step 0.25 and k = 3, at becomes 1700000000000.75.
      BcdWork at = work(s.base), step = work(s.step), times = work(std::to_string(k).c_str());
      num_work_mul(&step, &times);
      num_work_add(&at, &step);
      char text[40];
      num_work_to_text(&at, text, sizeof text);
      x += std::string(" ") + text;
    }
    uint16_t code = 0;
    const std::vector<double> got = run_lists(true, list(x), list(y), &code);
    ASSERT_EQ(code, 0) << s.base;
    EXPECT_NEAR(got[0], 10, 1E-6) << s.base;
    // The expected b is 2 pi / (5 step), about 5.0265 for step 0.25. The phase got[2] is not
    // compared: it refers to x = 0, so far from the data that a tiny error in b turns it many
    // times.
    EXPECT_NEAR(got[1] * 5 * std::stod(s.step) / (2 * M_PI), 1, 1E-7) << s.base;
    EXPECT_NEAR(got[3], 50, 5E-6) << s.base;
    // The y follow a sine, so a logistic fit may still fail in another way; only code 79 is ruled
    // out.
    run_lists(false, list(x), list(y), &code);
    EXPECT_NE(code, 79) << s.base;
  }
}

TEST_F(IterativeRegress, Refusals) {
  uint16_t code = 0;
  run(true, {1, 1, 2, 2, 3}, {1, 2, 3, 4, 5}, &code);
  EXPECT_EQ(code, 79);  // three distinct x
  run(true, {1, 2, 3}, {1, 2, 3}, &code);
  EXPECT_EQ(code, 79);
  run(true, {1, 2, 3, 4, 5}, {1, 2, 3, 4}, &code);
  EXPECT_EQ(code, 9);
  run(false, {1, 1, 2, 2}, {1, 2, 3, 4}, &code);
  EXPECT_EQ(code, 79);  // one change of x
  run(false, {1, 2}, {1, 2}, &code);
  EXPECT_EQ(code, 79);
  run(false, {1, 2, 3}, {1, 2}, &code);
  EXPECT_EQ(code, 9);
}

TEST_F(IterativeRegress, BreakAtAnyPollLeavesNoBlock) {
  const auto x = range(1, 12);
  const auto ys = map(x, [](double v) { return 3 * std::sin(0.5 * v + 1) + 2; });
  const auto yl = map(x, [](double v) { return 10 / (1 + 5 * std::exp(-v)); });
  for (int polls = 0; polls < 40; polls += 3) {
    for (bool sine : {true, false}) {
      // With 3, three polls answer 0 and the fourth breaks. A fit that ends before its break poll
      // gives code 0, hence the two accepted codes.
      break_after(polls);
      uint16_t code = 0;
      run(sine, x, sine ? ys : yl, &code);
      EXPECT_TRUE(code == 1 || code == 0) << sine << " " << polls;
    }
  }
}

// AC anywhere in the scan of SinReg or the damped steps of LogisticReg: the
// polls of a whole fit are counted, then the fit is broken at points spread
// over them; each ends with error 1 and returns every block.
TEST_F(IterativeRegress, BreakDeepInTheLongLoopsLeavesNoBlock) {
  std::vector<double> x, ys, yl;
  for (int i = 0; i < 39; ++i) {
    // The wobble brings neighbours at most 0.1 closer, so x still rises at each step.
    const double v = 0.37 * i + 0.05 * std::sin(3.0 * i);
    x.push_back(v);
    ys.push_back(4 * std::sin(2.7 * v + 0.3) + 1 + 0.01 * std::cos(5.0 * i));
    yl.push_back(30 / (1 + 8 * std::exp(-0.9 * v)) * (1 + 1e-3 * std::sin(7.0 * i)));
  }
  // Static, so that the poll lambda can count in it without a capture.
  static long polls = 0;
  for (bool sine : {true, false}) {
    polls = 0;
    reg_set_poll([] { return ++polls, 0; });
    uint16_t code = 0;
    run(sine, x, sine ? ys : yl, &code);
    ASSERT_EQ(code, 0) << sine;
    const long total = polls;
    ASSERT_GT(total, 20) << sine;
    // The break comes one poll after at, so total - 2 breaks at the last poll but one. All four
    // points lie inside the fit, which is why code 0 is not accepted here.
    for (long at : {total / 5, total / 2, total * 4 / 5, total - 2}) {
      break_after(static_cast<int>(at));
      run(sine, x, sine ? ys : yl, &code);
      EXPECT_EQ(code, 1) << sine << " at poll " << at << " of " << total;
    }
  }
}

}  // namespace

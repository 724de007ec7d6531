// The statistics calculations when the break key ends them: error 1, no
// result lists left, and the exact-form switch as it was before.
#include <gtest/gtest.h>

#include <initializer_list>

#include "firmware/kernel/setup_record.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statgraph/calc/sgraph_calc.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/statresult/statresult.h"
#include "tests/storage/listitem_fixture.h"

namespace {
// The poll's lambda captures nothing, so its count has to live outside the fixture.
int g_polls_left = 0;

class CalcBreak : public ListItemTest {
 protected:
  // Removes the poll even when an ASSERT ended the test early, so a break cannot carry over into
  // the next test.
  void TearDown() override {
    reg_set_poll(nullptr);
    ListItemTest::TearDown();
  }
  static void make_list(uint8_t number, std::initializer_list<int> values) {
    ASSERT_EQ(var_list_create(1, number, static_cast<uint32_t>(values.size())), 0);
    uint32_t i = 1;
    for (int v : values) {
      const CalcValue c = reg::value_of(reg::integer(v));
      ASSERT_EQ(var_list_store_element(1, number, i++, &c), 0);
    }
  }
  // Writes each word low byte first and leaves the rest of the record 0: {20, 1, 0} becomes 20, 0,
  // 1, 0, 0, 0.
  static void conditions(std::initializer_list<uint16_t> words) {
    uint8_t c[kCalcCondSize] = {};
    int k = 0;
    for (uint16_t w : words) c[k++] = static_cast<uint8_t>(w), c[k++] = static_cast<uint8_t>(w >> 8);
    ASSERT_EQ(var_ccnd_write(c), 0);
  }
  // With 2, the first two polls count down to 1 and 0 and answer 0; the third reaches -1 and
  // answers 1, as does each poll after it.
  static void break_after(int polls) {
    g_polls_left = polls;
    reg_set_poll([] { return --g_polls_left < 0 ? 1 : 0; });
  }
  static bool results_left() { return var_list_dim(kStatvCode, 0) != 0 || var_list_dim(kStatvCode, 1) != 0; }
};

TEST_F(CalcBreak, EveryCalculationEndsWithOneAndLeavesNoResults) {
  make_list(1, {3, 1, 4, 1, 5, 9, 2, 6});
  make_list(2, {2, 7, 1, 8, 2, 8, 1, 8});
  struct Case {
    std::initializer_list<uint16_t> words;
    int (*entry)();
  } cases[] = {
      {{20, 1, 0}, sgraph_calc_one_var_lists},
      {{21, 0, 0, 1, 2, 0}, sgraph_calc_two_var_lists},
      {{11, 0, 0, 1, 2, 0}, sgraph_calc_regression_lists},
  };
  for (const Case& c : cases) {
    conditions(c.words);
    ASSERT_EQ(c.entry(), 0) << *c.words.begin();  // results of a whole run first
    ASSERT_TRUE(results_left());
    // Set to 1 so that the check after the break sees whether the calculation put the switch back.
    g_setup_record[SETUP_EXACT_RESULTS] = 1;
    break_after(2);
    EXPECT_EQ(c.entry(), 1) << *c.words.begin();
    EXPECT_FALSE(results_left()) << *c.words.begin();
    EXPECT_EQ(g_setup_record[SETUP_EXACT_RESULTS], 1) << *c.words.begin();
    // Must go before the next case, whose whole run would otherwise be broken off at once.
    reg_set_poll(nullptr);
    g_setup_record[SETUP_EXACT_RESULTS] = 0;
  }
}
}  // namespace

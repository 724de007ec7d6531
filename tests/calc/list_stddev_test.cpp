// The one-variable statistics of one list: the values against Python decimal
// (15 digits rounded half up: 32/7 -> 4.57142857142857 and its root
// 2.13808993529939), the 79 of s and s^2 for one element, the error routing
// and the exact-results byte put back.
#include <gtest/gtest.h>

#include "firmware/calc/list_aggregates.h"
#include "firmware/number/exact/exact_settings.h"
#include "host/core/key_queue.h"
#include "tests/storage/listitem_fixture.h"

namespace {

class CalcStdDev : public ListItemTest {
 protected:
  void TearDown() override {
    g_breaks_armed = 0;
    g_break_request = 0;
    ListItemTest::TearDown();
  }
  static CalcValue list_of(const std::vector<const char*>& xs) {
    CalcValue v{};
    ListRef l = list_value(xs);
    std::memcpy(v.b, l.b, 12);
    return v;
  }
  static std::vector<uint8_t> b12(const CalcValue& v) { return {v.b, v.b + 12}; }
  static std::vector<uint8_t> err(uint8_t code) {
    CalcValue v{};
    val_set_error(v.b, code);
    return b12(v);
  }
};

TEST_F(CalcStdDev, EightValuesAndOneElement) {
  CalcValue list = list_of({"2", "4", "4", "4", "5", "5", "7", "9"});
  OneVarStats o;
  g_setup_record[SETUP_EXACT_RESULTS] = 1;
  ASSERT_EQ(list_stddev_real(&list, &o), 1);
  EXPECT_EQ(g_setup_record[SETUP_EXACT_RESULTS], 1);
  const std::pair<const CalcValue*, const char*> want[] = {
      {&o.n, "8"},      {&o.mean, "5"},  {&o.sum, "40"}, {&o.sum_sq, "232"}, {&o.sigma, "2"}, {&o.sigma_sq, "4"},
      {&o.s, "2.13808993529939"}, {&o.s_sq, "4.57142857142857"}};
  for (auto& [out, text] : want) EXPECT_EQ(b12(*out), real(text)) << text;

  CalcValue one = list_of({"5"});
  ASSERT_EQ(list_stddev(&one, &o), 1);
  EXPECT_EQ(b12(o.sigma), real("0"));
  EXPECT_EQ(b12(o.sigma_sq), real("0"));
  EXPECT_EQ(b12(o.s), err(79));
  EXPECT_EQ(b12(o.s_sq), err(79));
}

TEST_F(CalcStdDev, FrequenciesWeighTheElements) {
  // {2, 4, 5, 7, 9} with {1, 3, 2, 1, 1} is the eight-element list above
  CalcValue data = list_of({"2", "4", "5", "7", "9"}), freq = list_of({"1", "3", "2", "1", "1"});
  OneVarStats o;
  ASSERT_EQ(list_stddev_freq_real(&data, &freq, &o), 1);
  const std::pair<const CalcValue*, const char*> want[] = {
      {&o.n, "8"},      {&o.mean, "5"},  {&o.sum, "40"}, {&o.sum_sq, "232"}, {&o.sigma, "2"}, {&o.sigma_sq, "4"},
      {&o.s, "2.13808993529939"}, {&o.s_sq, "4.57142857142857"}};
  for (auto& [out, text] : want) EXPECT_EQ(b12(*out), real(text)) << text;
  struct Case {
    std::vector<const char*> fs;
    uint8_t code;
  } cases[] = {{{"0", "0", "0", "0", "0"}, 79}, {{"1", "-1", "1", "1", "1"}, 16}, {{"1", "1"}, 9}};
  for (const Case& c : cases) {
    CalcValue f = list_of(c.fs);
    EXPECT_EQ(list_stddev_freq(&data, &f, &o), 0);
    EXPECT_EQ(b12(o.s), err(c.code));
    EXPECT_EQ(b12(o.s_sq), err(c.code));
  }
  // a total of one: s and s^2 are 79, sigma is 0
  CalcValue f = list_of({"0", "1", "0", "0", "0"});
  ASSERT_EQ(list_stddev_freq(&data, &f, &o), 1);
  EXPECT_EQ(b12(o.mean), real("4"));
  EXPECT_EQ(b12(o.sigma), real("0"));
  EXPECT_EQ(b12(o.s), err(79));
}

TEST_F(CalcStdDev, FailuresReachEveryOutput) {
  OneVarStats o;
  CalcValue list = list_of({"1", "2"});
  list.b[0] |= 0x80;
  EXPECT_EQ(list_stddev(&list, &o), 0);
  for (const CalcValue* v : {&o.n, &o.mean, &o.sum, &o.sum_sq, &o.sigma, &o.sigma_sq, &o.s, &o.s_sq})
    EXPECT_EQ(b12(*v), err(25));
  list.b[0] &= 0x7F;
  g_breaks_armed = 1;
  g_break_request = 1;
  EXPECT_EQ(list_stddev(&list, &o), 0);
  EXPECT_EQ(b12(o.s_sq), err(1));
  EXPECT_EQ(b12(o.n), err(1));
  g_breaks_armed = 0;
  g_break_request = 0;
  // an error element: the sum and all that follows it carry its code
  auto* b = static_cast<uint8_t*>(var_work_block_ptr(listref_handle(*reinterpret_cast<const ListRef*>(list.b))));
  b[12] = 0xF0, b[13] = 6;
  ASSERT_EQ(list_stddev(&list, &o), 1);
  EXPECT_EQ(b12(o.n), real("2"));
  for (const CalcValue* v : {&o.mean, &o.sum, &o.sum_sq, &o.sigma, &o.sigma_sq, &o.s, &o.s_sq}) EXPECT_EQ(b12(*v), err(6));
}

TEST_F(CalcStdDev, ArmsTheBreakAndDropsQueuedKeys) {
  // a request left from before the computation is no break, and keys typed
  // before it are dropped; an armed request stays a break
  CalcValue list = list_of({"1", "2"});
  OneVarStats o;
  g_breaks_armed = 0;
  g_break_request = 1;
  key_push_code(30004, 2);
  ASSERT_EQ(key_queue_count(), 1u);
  ASSERT_EQ(list_stddev(&list, &o), 1);
  EXPECT_EQ(g_breaks_armed & 1, 1);
  EXPECT_EQ(key_queue_count(), 0u);
  g_break_request = 1;
  CalcValue freq = list_of({"1", "1"});
  EXPECT_EQ(list_stddev_freq(&list, &freq, &o), 0);
  EXPECT_EQ(b12(o.s), err(1));
}

}  // namespace

// Mean( and Median( of one list: results, errors, and no work block left.
#include <gtest/gtest.h>

#include "firmware/calc/list_aggregates.h"
#include "firmware/number/text/num_text.h"
#include "tests/storage/listitem_fixture.h"

namespace {

class CalcMeanMedian : public ListItemTest {
 protected:
  static CalcValue list_of(const std::vector<const char*>& xs) {
    CalcValue v{};
    ListRef l = list_value(xs);
    std::memcpy(v.b, l.b, 12);
    return v;
  }
  static uint32_t slots() {
    uint32_t n = 0;
    for (uint32_t s = 0; s < kWorkBlockSlots; ++s) n += g_work_block_size[s] != 0;
    return n;
  }
};

TEST_F(CalcMeanMedian, ResultsAndErrors) {
  using Fn = CalcValue* (*)(const CalcValue*, CalcValue*);
  struct Case {
    Fn fn;
    std::vector<const char*> xs;
    const char* want;  // a number, or "E<code>"
  } cases[] = {
      {list_mean, {"1", "2", "3"}, "2"},
      {list_mean, {"1", "2"}, "1.5"},
      {list_mean, {"-0.25", "0.75", "1", "2.5"}, "1"},
      {list_median, {"3", "1", "2"}, "2"},
      {list_median, {"4", "1", "3", "2"}, "2.5"},
      {list_median, {"7"}, "7"},
      {list_median, {"-5", "10", "-5", "2", "9", "1E10"}, "5.5"},
  };
  for (const Case& c : cases) {
    CalcValue list = list_of(c.xs), r{};
    const uint32_t before = slots();
    c.fn(&list, &r);
    EXPECT_EQ(slots(), before) << c.want;
    auto want = real(c.want);
    EXPECT_EQ(std::vector<uint8_t>(r.b, r.b + 12), want) << c.want;
    var_free(listref_handle(*reinterpret_cast<const ListRef*>(list.b)));
  }
  // with frequencies: a zero frequency counts, a negative one is 16, unequal
  // counts 9, a zero total the division's error
  struct FreqCase {
    std::vector<const char*> xs, fs;
    const char* want;
    int code;
  } freq_cases[] = {
      {{"1", "2", "3"}, {"1", "0", "3"}, "2.5", 0},
      {{"1", "2"}, {"0.5", "1.5"}, "1.75", 0},
      {{"1", "2"}, {"1", "-1"}, nullptr, 16},
      {{"1", "2"}, {"1"}, nullptr, 9},
      {{"1", "2"}, {"0", "0"}, nullptr, 3},
  };
  for (const FreqCase& c : freq_cases) {
    CalcValue x = list_of(c.xs), f = list_of(c.fs), r{};
    list_mean_freq(&x, &f, &r);
    if (c.want) {
      EXPECT_EQ(std::vector<uint8_t>(r.b, r.b + 12), real(c.want)) << c.want;
    } else {
      EXPECT_TRUE(val_is_error(r.b));
      EXPECT_EQ(r.b[1], c.code) << c.code;
    }
  }
  // a complex list: 25; an error list passes its code
  CalcValue list = list_of({"1", "2"}), r{};
  list.b[0] |= 0x80;
  for (auto fn : {list_mean, list_median}) {
    fn(&list, &r);
    EXPECT_TRUE(val_is_error(r.b));
    EXPECT_EQ(r.b[1], 25);
  }
  CalcValue err{};
  val_set_error(err.b, 7);
  for (auto fn : {list_mean, list_median}) {
    fn(&err, &r);
    EXPECT_EQ(r.b[1], 7);
  }
}

}  // namespace

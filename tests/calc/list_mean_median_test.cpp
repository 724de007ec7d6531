// Mean( and Median( of one list and with frequencies: results, errors, and
// no work block left.
#include <gtest/gtest.h>

#include "firmware/calc/list_aggregates.h"
#include "firmware/number/text/num_text.h"
#include "host/core/key_queue.h"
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

TEST_F(CalcMeanMedian, MedianWithFrequencies) {
  struct Case {
    std::vector<const char*> xs, fs;
    const char* want;  // a number, or nullptr for the error code
    int code;
  } cases[] = {
      // integer weights: half of an odd total lands inside a pair, an even
      // total on a boundary takes the midpoint
      {{"3", "1", "2"}, {"1", "1", "1"}, "2", 0},
      {{"4", "1", "3", "2"}, {"1", "1", "1", "1"}, "2.5", 0},
      {{"1", "2", "3"}, {"1", "2", "1"}, "2", 0},
      {{"1", "2", "3"}, {"2", "1", "1"}, "1.5", 0},
      {{"1", "2", "3"}, {"1", "1", "3"}, "3", 0},
      {{"5"}, {"65535"}, "5", 0},
      // a zero frequency drops its pair
      {{"1", "100", "2"}, {"1", "0", "1"}, "1.5", 0},
      // decimal weights: 0.5 + 0.5 + 1 meets half at the second pair
      {{"1", "2", "3"}, {"0.5", "0.5", "1"}, "2.5", 0},
      {{"1", "2", "3"}, {"0.25", "0.5", "0.25"}, "2", 0},
      // a weight above 65,535 goes the decimal way
      {{"1", "2"}, {"70000", "1"}, "1", 0},
      {{"1", "2"}, {"1", "-1"}, nullptr, 16},
      {{"1", "2"}, {"0.5", "-1"}, nullptr, 16},
      {{"1", "2"}, {"1", "1E10"}, nullptr, 3},
      {{"1", "2"}, {"1", "1E-10"}, nullptr, 3},
      {{"1", "2"}, {"0", "0"}, nullptr, 79},
      {{"1", "2"}, {"1"}, nullptr, 9},
  };
  for (const Case& c : cases) {
    CalcValue x = list_of(c.xs), f = list_of(c.fs), r{};
    const uint32_t before = slots();
    list_median_freq(&x, &f, &r);
    EXPECT_EQ(slots(), before);
    if (c.want) {
      EXPECT_EQ(std::vector<uint8_t>(r.b, r.b + 12), real(c.want)) << c.xs[0] << " " << c.fs[0] << " " << c.want;
    } else {
      EXPECT_TRUE(val_is_error(r.b));
      EXPECT_EQ(r.b[1], c.code) << c.fs[0] << " " << c.code;
    }
  }
  // a complex list is 25; the break key is 1 and leaves no block
  CalcValue x = list_of({"1", "2"}), f = list_of({"1", "1"}), r{};
  x.b[0] |= 0x80;
  list_median_freq(&x, &f, &r);
  EXPECT_EQ(r.b[1], 25);
  x.b[0] &= 0x7F;
  const uint32_t before = slots();
  g_breaks_armed = 1;
  g_break_request = 1;
  list_median_freq(&x, &f, &r);
  g_breaks_armed = 0;
  g_break_request = 0;
  EXPECT_EQ(r.b[1], 1);
  EXPECT_EQ(slots(), before);
}

}  // namespace

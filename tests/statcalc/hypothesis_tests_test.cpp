// The hypothesis tests on data and arguments that agree with their
// neighbours in the first 13 places: factor levels such as Unix seconds
// with 0.1 ms are levels of their own, and a proportion just below 1 is one.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/number/text/num_text.h"
#include "firmware/number/work/num_work.h"
#include "firmware/statcalc/tests/anova1/anova_one_way.h"
#include "firmware/statcalc/tests/anova2/anova_two_way.h"
#include "firmware/statcalc/tests/records/anova_records.h"
#include "firmware/statcalc/tests/records/test_records.h"
#include "firmware/statcalc/tests/z_t_tests.h"
#include "tests/storage/listitem_fixture.h"

namespace {

class HypothesisTests : public ListItemTest {
 protected:
  // List n of the current file from words ("1700000000.0001 ...").
  static void make(uint8_t number, const std::string& words) {
    var_list_delete(0, number);
    ASSERT_EQ(var_list_create(0, number, 0), 0);
    size_t at = 0;
    while (at < words.size()) {
      const size_t end = std::min(words.find(' ', at), words.size());
      const CalcValue v = value(words.substr(at, end - at).c_str());
      ASSERT_EQ(var_list_store_element(0, number, 0, &v), 0);
      at = end + 1;
    }
  }
  // The factor list spelled with two level values: each 'a' or 'b' of the
  // pattern becomes one of them.
  static std::string levels(const char* pattern, const char* a, const char* b) {
    std::string out;
    for (const char* c = pattern; *c; ++c) out += std::string(out.empty() ? "" : " ") + (*c == 'a' ? a : b);
    return out;
  }
  template <typename Record>
  static std::vector<uint8_t> bytes(const Record& r) {
    const auto* p = reinterpret_cast<const uint8_t*>(&r);
    return {p, p + sizeof r};
  }
};

constexpr const char* kDependent = "72 85 91 64 78 88 95 70 83 77 69 90";
constexpr const char* kFactorB = "1 1 1 2 2 2 1 1 1 2 2 2";

// Levels a few units of the 13th place apart give the analysis of the same
// data with levels 1 and 2; levels equal digit for digit stay one level.
TEST_F(HypothesisTests, AnovaLevelsTellCloseFactorValuesApart) {
  const struct {
    const char* pattern;
    const char *a, *b;
  } cases[] = {
      {"aaaaaabbbbbb", "1700000000.0001", "1700000000.0002"},
      {"babababaabab", "1700000000.0001", "1700000000.0002"},  // unsorted: the sort orders them apart
      {"abbaabbaabba", "1000000", "1000000.00000001"},
      {"aabbaabbaabb", "1700000000000", "1700000000000.25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + c.b);
    make(2, kDependent);
    make(3, kFactorB);
    make(1, levels(c.pattern, "1", "2"));
    AnovaOneWayRecord one_small{}, one_close{};
    AnovaTwoWayRecord two_small{}, two_close{};
    for (auto* r : {&one_small, &one_close}) r->factor.set(1), r->dependent.set(2);
    for (auto* r : {&two_small, &two_close}) r->factor_a.set(1), r->factor_b.set(3), r->dependent.set(2);
    ASSERT_EQ(test_anova_one_way(&one_small, 0), 0);
    ASSERT_EQ(test_anova_two_way(&two_small, 0), 0);
    make(1, levels(c.pattern, c.a, c.b));
    EXPECT_EQ(test_anova_one_way(&one_close, 0), 0);
    EXPECT_EQ(bytes(one_close), bytes(one_small));
    EXPECT_EQ(test_anova_two_way(&two_close, 0), 0);
    EXPECT_EQ(bytes(two_close), bytes(two_small));
  }
  // one level, equal digit for digit
  make(1, levels("aaaaaaaaaaaa", "1700000000.0001", ""));
  make(2, kDependent);
  make(3, kFactorB);
  AnovaOneWayRecord one{};
  one.factor.set(1), one.dependent.set(2);
  EXPECT_EQ(test_anova_one_way(&one, 0), 79);
  AnovaTwoWayRecord two{};
  two.factor_a.set(1), two.factor_b.set(3), two.dependent.set(2);
  EXPECT_EQ(test_anova_two_way(&two, 0), 79);
}

// p0 strictly between 0 and 1 by its digits: 13 and 14 nines are
// proportions and z is that of the exact 1 - p0.
TEST_F(HypothesisTests, OnePropZTakesAProportionJustBelowOne) {
  const struct {
    const char* p0;
    uint16_t code;
    double z;
  } cases[] = {
      {"0.9999999999999", 0, -99999.99999000500},
      {"0.99999999999999", 0, -316227.7660136772},
      {"0.999999999999", 0, -31622.77657007683},
      {"1", 16, 0},
      {"1.00000000000001", 16, 0},
  };
  for (const auto& c : cases) {
    OnePropZRecord r{};
    r.p0 = num_real_from_text(c.p0);
    r.x = num_real_from_text("999");
    r.n = num_real_from_text("1000");
    EXPECT_EQ(test_one_prop_z(&r), c.code) << c.p0;
    if (c.code) continue;
    BcdWork z;
    num_to_work(&r.z, &z);
    char text[40];
    num_work_to_text(&z, text, sizeof text);
    EXPECT_NEAR(std::stod(text) / c.z, 1, 1E-13) << c.p0 << " z=" << text;
  }
}

}  // namespace

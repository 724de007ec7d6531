// The median-median line, the modes and the normal quantiles against the
// reference table of tools/ref/gen_medmed_npp.py, and the Med-Med group
// rules on ties and frequencies.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "firmware/stat/lists/stat_lists.h"
#include "firmware/statcalc/regress/graph_stats.h"
#include "firmware/statcalc/regress/regress.h"
#include "tests/statcalc/regress_fixture.h"

namespace {

std::vector<std::string> fields(const std::string& s, char by) { return regress_fields(s, by); }
// Narrowing to double puts results in the type std::stod returns, which is what makes the exact
// comparisons with table values possible.
double number_of(const BcdReal& r) { return static_cast<double>(regress_number(r)); }

BcdReal real_of(const std::string& text) {
  BcdReal r;
  const BcdWork w = work(text);
  num_from_work(&w, &r);
  return r;
}

// The helpers keep two kinds of data apart. store and stored work on numbered statistics lists,
// which stay until they are deleted or freed, while med_med builds lists by reference and checks
// that no block is left behind.
class GraphStats : public RegressFixture {
 protected:
  // Statistics list n of the current list file holds the words.
  static void store(int32_t n, const std::string& words) {
    uint8_t code = 0, number = 0;
    ASSERT_TRUE(stat_list_address(n, &code, &number));
    // Deleting first keeps elements of an earlier list out of the new one.
    var_list_delete(code, number);
    ASSERT_EQ(var_list_create(code, number, 0), 0);
    for (const std::string& w : fields(words, ' ')) {
      const CalcValue v = value(w.c_str());
      // Each word is stored with index 0, while stored() reads elements from 1 on, so 0 is not the
      // position of an element.
      ASSERT_EQ(var_list_store_element(code, number, 0, &v), 0);
    }
  }
  static std::vector<double> stored(int32_t n) {
    std::vector<double> out;
    for (uint32_t i = 1; i <= stat_list_length(n); ++i) {
      BcdReal r;
      stat_get_list_element(n, i, &r);
      out.push_back(number_of(r));
    }
    return out;
  }
  // Med-Med on word lists (the same list when y is empty); the result
  // elements or {} with *code.
  std::vector<double> med_med(const std::string& x, const std::string& y, const std::string& f, uint16_t* code) {
    const ListRef lx = list(x), ly = y.empty() ? lx : list(y), lf = f.empty() ? ListRef{} : list(f);
    // Counted after the argument lists exist, so the check at the end concerns only what
    // reg_med_med allocates. It also runs after a failure, when no result list is taken.
    const uint32_t before = recorded_blocks();
    ListRef slot{};
    const int ok = reg_med_med(&lx, &ly, f.empty() ? nullptr : &lf, &slot);
    *code = ok ? 0 : slot.b[1];
    std::vector<double> out;
    if (ok) {
      // The vector must have its full size before the call, because reg_take_result_list gets only
      // a bare pointer to fill.
      std::vector<BcdReal> values(listref_count(slot));
      reg_take_result_list(&slot, values.data());
      for (const BcdReal& v : values) out.push_back(number_of(v));
    }
    EXPECT_EQ(recorded_blocks(), before) << x << " / " << f;
    return out;
  }
};

TEST_F(GraphStats, ReferenceTable) {
  std::ifstream in(std::string(ORV_SOURCE_DIR) + "/tests/data/statcalc/medmed_npp.csv");
  ASSERT_TRUE(in.good());
  int rows = 0;
  for (std::string row; std::getline(in, row); ++rows) {
    const std::vector<std::string> c = fields(row, ';');
    if (c[0] == "mm") {
      uint16_t code = 0;
      const std::vector<double> got = med_med(c[1], c[2], "", &code);
      ASSERT_EQ(code, 0) << row;
      const std::vector<std::string> want = fields(c[3], ' ');
      // The tolerance is absolute up to size 1 and relative above it: an expected 250 allows
      // 2.5E-11.
      for (size_t k = 0; k < want.size(); ++k)
        EXPECT_NEAR(got[k], std::stod(want[k]), 1e-13 * std::max(1.0, std::fabs(std::stod(want[k]))))
            << row << " " << k;
    } else if (c[0] == "npp") {
      const BcdReal p = real_of(c[1]);
      BcdReal z;
      ASSERT_EQ(stat_npp_quantile(&p, &z), 0) << row;
      // Each quantile is compared with two table columns, closely with column 2 and only to 1e-7
      // with column 3.
      EXPECT_NEAR(number_of(z), std::stod(c[2]), 1e-12) << row;
      EXPECT_NEAR(number_of(z), std::stod(c[3]), 1e-7) << row;
    } else {
      // Rows of the remaining kind test the mode. stat_mode reads lists 1 and 2, puts one number
      // in out and the modes in list 0, which must match the table in order as well as in value.
      store(1, c[1]);
      store(2, c[2]);
      CalcValue out;
      ASSERT_EQ(stat_mode(1, 2, &out), 0) << row;
      BcdReal top;
      std::memcpy(top.bytes, out.b, 12);
      EXPECT_EQ(number_of(top), std::stod(c[3])) << row;
      std::vector<double> want;
      for (const std::string& w : fields(c[4], ' ')) want.push_back(std::stod(w));
      EXPECT_EQ(stored(0), want) << row;
    }
    // Clears the lists after each row, so that a row cannot pass on what an earlier one left in
    // list 0.
    var_free_all();
  }
  EXPECT_GT(rows, 300);
}

// Equal x values stay in one group. In 1 2 2 3 4 5 the second 2 joins the first group, giving {1 2
// 2} {3} {4 5} with medians 2, 3 and 4.5. In 1 2 2 2 3 4 the three 2s form the middle group,
// giving 1, 2 and 3.5. Where ties leave fewer than three groups the answer is error 79.
TEST_F(GraphStats, MedMedGroupsAroundTiesAndFrequencies) {
  struct Case {
    const char *x, *y, *f;
    uint16_t code;
    double x1, x2, x3;
  } cases[] = {
      {"1 2 2 3 4 5", "1 2 3 4 5 6", "", 0, 2, 3, 4.5},
      {"1 2 2 2 3 4", "1 2 3 4 5 6", "", 0, 1, 2, 3.5},
      {"1 2 2 2 2 2", "1 2 3 4 5 6", "", 79, 0, 0, 0},
      {"1 1 1 2 2 2", "1 2 3 4 5 6", "", 79, 0, 0, 0},
      {"1 1 1 1 1 2", "1 2 3 4 5 6", "", 79, 0, 0, 0},
      {"1 2 3 4 5 6 7", "", "1 1 1 0 1 1 1", 0, 1.5, 4, 6.5},
      {"1 2", "", "2 1", 79, 0, 0, 0},
      {"1 2 3", "", "2 2 2", 0, 1, 2, 3},
      {"1 2 3 4", "", "3 1 1 1", 0, 1, 2, 3.5},
      {"1 2 3 4 5 6", "", "0.5 0.25 0.25 0.5 0.25 0.25", 0, 1, 4, 5.5},
      {"1 2 3 4", "", "1 -1 1 1", 16, 0, 0, 0},
      {"1 2 3", "", "1 1E-10 1", 3, 0, 0, 0},
      {"1 2 3", "1 2", "", 9, 0, 0, 0},
  };
  // Frequencies act as repeated points. With 3 1 1 1 on 1 2 3 4 the groups are {1 1 1} {2} {3 4},
  // so the last median is 3.5. A frequency of 0 removes its point: without the 4 in 1 to 7 the
  // middle group is {3 5}, whose median is 4 again.
  for (const Case& c : cases) {
    uint16_t code = 0;
    const std::vector<double> got = med_med(c.x, c.y, c.f, &code);
    EXPECT_EQ(code, c.code) << c.x << " / " << c.f;
    // After an error med_med returns an empty vector, so the elements below must not be read.
    if (code || c.code) continue;
    EXPECT_EQ(got[2], c.x1) << c.x << " / " << c.f;
    EXPECT_EQ(got[4], c.x2) << c.x << " / " << c.f;
    EXPECT_EQ(got[6], c.x3) << c.x << " / " << c.f;
    if (!*c.y) {
      EXPECT_EQ(got[0], 1);  // the same list as x and y: y = x
      EXPECT_EQ(got[1], 0);
    }
  }
}

// Codes by cause: second list all zeros 79, lists of different length 9, a list that does not
// exist 77, with the same code also left in out. The plot gives 25 both for a missing list and for
// an element built from two parts.
TEST_F(GraphStats, ModeAndPlotFailures) {
  store(1, "1 2 3");
  store(2, "1 2 3 4");
  store(3, "0 0 0");
  CalcValue out;
  EXPECT_EQ(stat_mode(1, 3, &out), 79);
  EXPECT_EQ(stat_mode(1, 2, &out), 9);
  EXPECT_EQ(stat_mode(9, 0, &out), 77);
  EXPECT_EQ(out.b[1], 77);
  EXPECT_EQ(stat_normal_plot_data(9, 10, 11), 25);
  uint8_t code = 0, number = 0;
  ASSERT_TRUE(stat_list_address(4, &code, &number));
  const CalcValue z = value("1", "2");
  ASSERT_EQ(var_list_create(code, number, 0), 0);
  ASSERT_EQ(var_list_store_element(code, number, 0, &z), 0);
  EXPECT_EQ(stat_normal_plot_data(4, 10, 11), 25);
  // The lists stored above still exist at this point, so they do not count as recorded blocks;
  // only leftovers of the failed calls would.
  EXPECT_EQ(recorded_blocks(), 0u);
}

// The data come back sorted, and the quantiles belong to the middles of four equal shares. The
// first two are near the normal quantiles of 1/8 and 3/8, and the upper half must be their exact
// negatives.
TEST_F(GraphStats, PlotListsSortedDataAndQuantiles) {
  store(1, "3 1 4 2");
  ASSERT_EQ(stat_normal_plot_data(1, 10, 11), 0);
  // Targets 10 and 11 are read back as lists 110 and 111.
  EXPECT_EQ(stored(110), (std::vector<double>{1, 2, 3, 4}));
  const std::vector<double> z = stored(111);
  ASSERT_EQ(z.size(), 4u);
  EXPECT_NEAR(z[0], -1.15034936731, 1e-11);
  EXPECT_NEAR(z[1], -0.318639364986, 1e-11);
  EXPECT_EQ(z[2], -z[1]);
  EXPECT_EQ(z[3], -z[0]);
}

}  // namespace

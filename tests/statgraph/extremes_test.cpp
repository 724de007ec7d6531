// The list extremes around error-valued elements: an error element is passed
// on as a value but never pushes out a real candidate, in either direction.
#include <gtest/gtest.h>

#include <vector>

#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/data/sgraph_extremes.h"
#include "firmware/storage/lists/lists.h"
#include "tests/storage/listitem_fixture.h"

namespace {
class Extremes : public ListItemTest {
 protected:
  // List 1 of list file 1; 0 in `values` stands for the error value 3.
  static void make_list(const std::vector<int>& values) {
    ASSERT_EQ(var_list_create(1, 1, static_cast<uint32_t>(values.size())), 0);
    for (uint32_t i = 0; i < values.size(); ++i) {
      const CalcValue c = reg::value_of(values[i] ? reg::integer(values[i]) : reg::error(3));
      ASSERT_EQ(var_list_store_element(1, 1, i + 1, &c), 0);
    }
  }
};

TEST_F(Extremes, ErrorElementsNeverReplaceTheCandidate) {
  struct Case {
    std::vector<int> values;
    int max, min;  // 0: the error value
  } cases[] = {
      {{4, 0, 9}, 9, 4},
      {{4, 9, 0}, 9, 4},
      {{2, 0, 1}, 2, 1},
      {{0, 4, 9}, 0, 0},  // a first element that is an error stays
  };
  for (const Case& c : cases) {
    var_list_delete(1, 1);
    make_list(c.values);
    BcdReal max, min;
    ASSERT_EQ(sgraph_list_max(1, &max), 0);
    ASSERT_EQ(sgraph_list_min(1, &min), 0);
    const BcdReal want_max = c.max ? reg::integer(c.max) : reg::error(3);
    const BcdReal want_min = c.min ? reg::integer(c.min) : reg::error(3);
    EXPECT_EQ(std::vector<uint8_t>(max.bytes, max.bytes + 12),
              std::vector<uint8_t>(want_max.bytes, want_max.bytes + 12))
        << c.values[0] << c.values[1] << c.values[2];
    EXPECT_EQ(std::vector<uint8_t>(min.bytes, min.bytes + 12),
              std::vector<uint8_t>(want_min.bytes, want_min.bytes + 12))
        << c.values[0] << c.values[1] << c.values[2];
  }
  CalcValue v;
  EXPECT_EQ(sgraph_data_min(1, 0, &v), 3) << "the error value's code";
}
}  // namespace

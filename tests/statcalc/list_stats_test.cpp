// The list statistics of the list-based tests: every path gives the work
// blocks back and leaves the exact-form setting as it found it.
#include "firmware/statcalc/tests/list_stats.h"

#include "firmware/calc/test_stddev.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/storage/workblock/workblock.h"
#include "tests/storage/listitem_fixture.h"

namespace {

// Runs the list statistics over pairs of data and frequency lists, once with exact results off and
// once with them on. Each call must give its code and leave the block count and the setting
// unchanged, whether it succeeds or fails.
class ListStats : public ListItemTest {
 protected:
  void SetUp() override {
    ListItemTest::SetUp();
    test_install_stddev(calc_test_stddev);
  }
  static void make(uint8_t number, const std::vector<CalcValue>& values) {
    var_list_delete(0, number);
    ASSERT_EQ(var_list_create(0, number, 0), 0);
    for (const CalcValue& v : values) ASSERT_EQ(var_list_store_element(0, number, 0, &v), 0);
  }
  static int blocks_in_use() {
    int used = 0;
    for (uint32_t addr : g_work_block_addr) used += addr != 0;
    return used;
  }
};

TEST_F(ListStats, CodesAndCleanUpOnEveryPath) {
  make(1, {value("1"), value("2"), value("3")});
  make(2, {value("1"), value("0"), value("2")});
  make(3, {value("1"), value("2.5"), value("1")});
  make(4, {value("1"), value("2")});
  make(5, {value("7")});
  // Frequencies 1 0 2 pass, 2.5 gives 64, and two frequencies for three values give 9. A single
  // value gives 79 and list 9, not made here, 77. Number 27 gives 23 as data but 9 as frequencies.
  struct Case {
    int32_t list, freq;
    uint16_t code;
  } cases[] = {{1, 0, 0}, {1, 2, 0}, {1, 3, 64}, {1, 4, 9}, {5, 0, 79}, {9, 0, 77}, {27, 0, 23}, {1, 27, 9}};
  for (uint8_t exact : {0, 1}) {
    g_setup_record[SETUP_EXACT_RESULTS] = exact;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.list << "/" << c.freq);
      const int before = blocks_in_use();
      BcdReal xbar{}, sx{}, n{};
      EXPECT_EQ(test_list_stats(&xbar, &sx, &n, c.list, c.freq), c.code);
      EXPECT_EQ(blocks_in_use(), before);
      EXPECT_EQ(g_setup_record[SETUP_EXACT_RESULTS], exact);
    }
  }
}

}  // namespace

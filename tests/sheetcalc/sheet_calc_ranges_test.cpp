// The Spreadsheet's CALC entries: the ranges of "@SC_CND" copied into the
// work lists 27-31 through the statistics' services, the results computed
// from them, and a range that is no line ending the calculation.
#include <cstring>
#include <string>

#include "firmware/kernel/setup_record.h"
#include "firmware/sheet/conditems/cond_items.h"
#include "firmware/statgraph/calc/sgraph_calc.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/statresult/statresult.h"
#include "tests/sheetcalc/sheet_fixture.h"

namespace {
class SheetCalcEntries : public SheetCalc {
 protected:
  static std::string list_text(uint8_t number) {
    std::string out;
    for (uint32_t k = 1; k <= var_list_dim(0, number); ++k) {
      CalcValue v = {};
      var_list_get(0, number, k, &v);
      out += (k > 1 ? "," : "") + text_of(v.b);
    }
    return out.empty() ? "none" : out;
  }
};

TEST_F(SheetCalcEntries, CopyTheirRanges) {
  g_setup_record[SETUP_LIST_FILE] = 1;
  ASSERT_EQ(sheet_set_current_name("SHEET"), 1);
  for (int row = 1; row <= 3; ++row) number(1, row, std::to_string(row));
  for (int row = 1; row <= 3; ++row) number(2, row, std::to_string(2 * row));
  uint8_t calc[kSheetCalcCondSize] = {20};
  const uint8_t a1a3[8] = {1, 0, 1, 0, 1, 0, 3, 0}, b1b3[8] = {2, 0, 1, 0, 2, 0, 3, 0};
  std::memcpy(calc + 2, a1a3, 8);
  std::memcpy(calc + 18, a1a3, 8);
  std::memcpy(calc + 26, b1b3, 8);
  ASSERT_EQ(sheet_write_calc_cond(calc), 0);
  // A frequency list left from an earlier run does not count for the mode.
  ASSERT_EQ(var_list_create(0, kSheetOneFreq, 3), 0);
  ASSERT_EQ(sgraph_calc_one_var_sheet(), 0);
  CalcValue n = {};
  ASSERT_EQ(var_list_get(kStatvCode, 0, 1, &n), 0);
  EXPECT_EQ(text_of(n.b), "R 3E0");
  EXPECT_EQ(list_text(kSheetOneX), "R 1E0,R 2E0,R 3E0");
  EXPECT_EQ(list_text(kSheetOneFreq), "none");
  ASSERT_EQ(sgraph_calc_two_var_sheet(), 0);
  EXPECT_EQ(list_text(kSheetTwoY), "R 2E0,R 4E0,R 6E0");
  // A range that is no line ends the calculation with its code, no results.
  calc[2 + 4] = 2;
  ASSERT_EQ(sheet_write_calc_cond(calc), 0);
  EXPECT_EQ(sgraph_calc_one_var_sheet(), 33);
  EXPECT_EQ(var_list_dim(kStatvCode, 0), 0u);
}
}  // namespace

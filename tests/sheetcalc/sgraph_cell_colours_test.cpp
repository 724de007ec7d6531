// The statistical graphs' Color Link colours written into the editor
// sheet's cells: the colour table, or the first condition in use of a cell
// with a conditional format, and the pending-save flags that say which.
#include <cstring>
#include <vector>

#include "firmware/sheetapp/cformat/format_screen.h"
#include "firmware/statapp/sgraph_shared/sgraph_screen_shared.h"
#include "firmware/statapp/sgraph_sheet/sgraph_sheet_paint.h"
#include "tests/sheetcalc/sheet_fixture.h"

namespace {
constexpr int kColumns = 26;

class SgraphSheetPaint : public SheetCalc {
 protected:
  void SetUp() override {
    SheetCalc::SetUp();
    sgraph_install_sheet_paint_hooks({sheet_store_read_conditions});
    g_sgraph_pending_conditions = g_sgraph_pending_cells = 0;
  }
  static uint8_t& colour(int column, int row) { return g_sheet_edit.colours[(row - 1) * kColumns + (column - 1)]; }
  // A cell whose condition 2 (of three) is in use with format 0x14.
  static void second_condition_in_use(int column, int row) {
    FormatCondition c[3];
    sheet_format_defaults(c);
    std::strcpy(c[1].expression, "1");
    c[1].format = 0x14;
    ASSERT_EQ(sheet_store_cell_conditions(column, row, c), 0);
  }
  static std::vector<int> formats(int column, int row) {
    FormatCondition c[3];
    sheet_format_read(column, row, c);
    return {c[0].format, c[1].format, c[2].format};
  }
};

TEST_F(SgraphSheetPaint, RangeTakesTheColourInTheTableOrTheFirstConditionInUse) {
  ASSERT_FALSE(g_sheet_edit.colours_loaded) << "a sheet never coloured";
  colour(1, 3) = 0x57;
  second_condition_in_use(1, 2);
  ASSERT_TRUE(sgraph_cell_has_active_format(1, 2));
  ASSERT_EQ(sgraph_sheet_paint(1, 1, 1, 3, 3), 0);
  EXPECT_EQ(colour(1, 1), 0xF3);
  EXPECT_EQ(colour(1, 3), 0x53) << "the high nibble kept";
  EXPECT_EQ(colour(1, 2), kSheetDefaultColour) << "a cell with a condition keeps its own colour";
  EXPECT_EQ(formats(1, 2), (std::vector<int>{kSheetCondNoFormat, 0x13, kSheetCondNoFormat}))
      << "the colour goes into the condition in use, not the unused first one";
  EXPECT_EQ(g_sgraph_pending_conditions, 1u);
  EXPECT_EQ(g_sgraph_pending_cells, 1u);
  EXPECT_EQ(colour(2, 1), kSheetDefaultColour) << "outside the range";
  EXPECT_TRUE(g_sheet_edit.colours_loaded) << "the table is saved with the sheet";
  // The pending saves write both; the sheet opened again holds them.
  ASSERT_EQ(sgraph_flush_sheet_saves(), 0);
  EXPECT_EQ(g_sgraph_pending_conditions + g_sgraph_pending_cells, 0u);
  ASSERT_EQ(sheet_edit_open("SHEET"), 0);
  EXPECT_EQ(colour(1, 1), 0xF3);
  EXPECT_EQ(colour(1, 3), 0x53);
  EXPECT_EQ(formats(1, 2)[1], 0x13);
}

TEST_F(SgraphSheetPaint, AutoContinuesTheSequenceFromColumnToColumn) {
  struct Case {
    int selector;
    std::vector<int> want;  // B1-B4, then C1-C4
  };
  for (const Case& c : {Case{1, {1, 4, 2, 5, 0, 1, 4, 2}}, Case{2, {1, 4, 2, 5, 3, 6, 1, 4}}}) {
    ASSERT_EQ(sgraph_sheet_paint_auto(2, 1, 3, 4, c.selector), 0);
    std::vector<int> got;
    for (int column = 2; column <= 3; ++column)
      for (int row = 1; row <= 4; ++row) got.push_back(colour(column, row) & 0x0F);
    EXPECT_EQ(got, c.want) << "selector " << c.selector;
  }
  EXPECT_EQ(g_sgraph_pending_conditions, 0u);
}

TEST_F(SgraphSheetPaint, RefusedCellsChangeNothing) {
  second_condition_in_use(2, 2);
  const std::vector<int> before = formats(2, 2);
  // Without the store of the Spreadsheet's screens a condition cannot change.
  sgraph_install_sheet_paint_hooks({});
  EXPECT_EQ(sgraph_sheet_paint_cell(2, 2, 5), 4);
  EXPECT_EQ(formats(2, 2), before);
  EXPECT_EQ(g_sgraph_pending_conditions, 0u);
  for (auto [column, row] : {std::pair{0, 1}, {27, 1}, {1, 0}, {1, 1000}})
    EXPECT_EQ(sgraph_sheet_paint_cell(column, row, 5), 4) << column << "," << row;
  EXPECT_EQ(g_sgraph_pending_cells, 0u);
}
}  // namespace

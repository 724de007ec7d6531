// The statistical graphs' Color Link colours written into the editor
// sheet's cells: the colour table, or the first condition in use of a cell
// with a conditional format, and the pending-save flags that say which.
#include <cstring>
#include <vector>

#include "firmware/kernel/keys/key_read.h"
#include "firmware/sheet/conditems/cond_items.h"
#include "firmware/sheetapp/cformat/format_screen.h"
#include "firmware/statapp/sgraph_format/sgraph_format.h"
#include "firmware/statapp/sgraph_format/sgraph_format_cells.h"
#include "firmware/statapp/sgraph_shared/sgraph_screen_shared.h"
#include "firmware/statapp/sgraph_sheet/sgraph_sheet_paint.h"
#include "firmware/statapp/sgraph_trace/sgraph_trace_sheet.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/format/sgraph_format_link.h"
#include "firmware/statgraph/format/sgraph_format_tables.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "firmware/storage/lists/lists.h"
#include "host/core/key_queue.h"
#include "tests/sheetcalc/sheet_fixture.h"

namespace {
constexpr int kColumns = 26;

class SgraphSheetPaint : public SheetCalc {
 protected:
  void SetUp() override {
    SheetCalc::SetUp();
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
  // A record filled to the store's 767 bytes with a format byte of 0, which
  // is written as nothing: coloured, the byte is written and the store
  // refuses the longer record.
  FormatCondition c[3];
  sheet_format_defaults(c);
  std::memset(c[1].expression, '1', kSheetCondExpression - 1);
  std::memset(c[1].v1, '2', kSheetCondValue - 1);
  c[1].format = 0;
  int v2 = kSheetCondValue - 1;
  for (; v2 > 0; --v2) {
    std::memset(c[1].v2, 0, sizeof c[1].v2);
    std::memset(c[1].v2, '3', v2);
    if (sheet_store_cell_conditions(2, 2, c) == 0) break;
  }
  ASSERT_GT(v2, 0);
  const std::vector<int> before = formats(2, 2);
  EXPECT_EQ(sgraph_sheet_paint_cell(2, 2, 5), 4);
  EXPECT_EQ(formats(2, 2), before);
  EXPECT_EQ(g_sgraph_pending_conditions, 0u);
  for (auto [column, row] : {std::pair{0, 1}, {27, 1}, {1, 0}, {1, 1000}})
    EXPECT_EQ(sgraph_sheet_paint_cell(column, row, 5), 4) << column << "," << row;
  EXPECT_EQ(g_sgraph_pending_cells, 0u);
}

// FORMAT of a Color Linked spreadsheet graph in slot 1 whose X range is
// A1:A5 (list 1) and Frequency range B1:B5 (list 2).
class SgraphSheetFormat : public SgraphSheetPaint {
 protected:
  void SetUp() override {
    SgraphSheetPaint::SetUp();
    uint8_t records[kSheetGraphSlots * kSheetGraphCondRecord] = {};
    range(records + kSheetGraphCondRecord, kSheetRangeX, 1);
    range(records + kSheetGraphCondRecord, kSheetRangeFreq, 2);
    ASSERT_EQ(sheet_write_graph_cond_defaults(records), 0);
    ASSERT_TRUE(sgraph_format_sheet_readable());
    std::memset(conds_, 0, sizeof conds_);
    std::memset(ex_, 0, sizeof ex_);
    uint8_t* c = conds_ + kCondSize;
    c[kCondDraw] = 1, c[kCondXList] = 1, c[kCondFreq] = 2;
    ex_[kCondExSize + kCondExSource] = 1;
    ex_[kCondExSize + 16] = 0x11;  // Color Link on, X and Frequency
    list(1, {"5", "1", "3", "1.5", "9"});
    list(2, {"1", "1", "1", "1", "1"});
    g_key_playback = 1;
    key_flush();
  }
  void TearDown() override {
    g_key_playback = 0;
    key_flush();
  }
  static void range(uint8_t* record, int at, int column) {
    const uint16_t words[4] = {static_cast<uint16_t>(column), 1, static_cast<uint16_t>(column), 5};
    for (int k = 0; k < 4; ++k) record[at + 2 * k] = static_cast<uint8_t>(words[k]), record[at + 2 * k + 1] = 0;
  }
  static void list(uint8_t number, const std::vector<const char*>& values) {
    var_list_delete(0, number);
    ASSERT_EQ(var_list_create(0, number, static_cast<uint32_t>(values.size())), 0);
    for (uint32_t i = 0; i < values.size(); ++i) {
      const CalcValue v = reg::value_of(reg::parse(values[i]));
      ASSERT_EQ(var_list_store_element(0, number, i + 1, &v), 0);
    }
  }
  static std::vector<int> column_colours(int column) {
    std::vector<int> out;
    for (int row = 1; row <= 5; ++row) out.push_back(colour(column, row) & 0x0F);
    return out;
  }
  static std::vector<int> companion(uint8_t code, uint8_t number) {
    std::vector<int> out;
    for (uint32_t i = 1; i <= 5; ++i) {
      uint8_t c = 0xEE;
      var_list_companion_get(code, number, i, &c);
      out.push_back(c);
    }
    return out;
  }
  uint8_t conds_[kCondSize * kStatGraphSlotCount];
  uint8_t ex_[kCondExSize * kStatGraphSlotCount];
};

TEST_F(SgraphSheetFormat, CellsTakeTheSequenceOrTheClassColours) {
  const SgraphCellRange npplot{kSheetRangeX, 1, 0, 1};
  ASSERT_EQ(sgraph_link_store_npplot(conds_ + kCondSize, ex_ + kCondExSize, kFmtAuto), 0);
  ASSERT_EQ(sgraph_format_cells_paint(1, conds_, ex_, &npplot, 1, kFmtAuto), 0);
  EXPECT_EQ(column_colours(1), (std::vector<int>{1, 4, 2, 5, 0}));
  // A histogram's cells follow its classes (Start 0, Width 2): the
  // companions' entries, X and Frequency alike.
  const SgraphCellRange bars[2] = {{kSheetRangeX, 1, 0, 0}, {kSheetRangeFreq, 2, 0, 0}};
  for (uint8_t number : {1, 2}) {
    var_list_companion_delete(0, number);
    ASSERT_EQ(var_list_companion_create(0, number, 5), 0);
    const uint8_t by_class[5] = {2, 1, 4, 1, 0};
    for (uint32_t i = 1; i <= 5; ++i) ASSERT_EQ(var_list_companion_set(0, number, i, by_class[i - 1]), 0);
  }
  ASSERT_EQ(sgraph_format_cells_paint(1, conds_, ex_, bars, 2, kFmtAuto), 0);
  EXPECT_EQ(column_colours(1), (std::vector<int>{2, 1, 4, 1, 0}));
  EXPECT_EQ(column_colours(2), (std::vector<int>{2, 1, 4, 1, 0}));
  // A plain colour goes to every cell; the saved sheet keeps it.
  ASSERT_EQ(sgraph_format_cells_paint(1, conds_, ex_, bars, 1, 6), 0);
  ASSERT_EQ(sheet_edit_open("SHEET"), 0);
  EXPECT_EQ(column_colours(1), (std::vector<int>(5, 6)));
  EXPECT_EQ(column_colours(2), (std::vector<int>{2, 1, 4, 1, 0}));
}

TEST_F(SgraphSheetFormat, AnsweringNoGivesTheDataTheirColoursBack) {
  // The work list's companion holds the colours from before the change.
  ASSERT_EQ(var_list_create(kStatListFileStat, 17, 5), 0);
  ASSERT_EQ(var_list_companion_create(kStatListFileStat, 17, 5), 0);
  for (uint32_t i = 1; i <= 5; ++i) ASSERT_EQ(var_list_companion_set(kStatListFileStat, 17, i, 3), 0);
  conds_[kCondSize + kCondType] = kSgNpPlot;
  ASSERT_EQ(sgraph_link_store_npplot(conds_ + kCondSize, ex_ + kCondExSize, 5), 0);
  second_condition_in_use(1, 4);
  const SgraphCellRange ranges[2] = {{kSheetRangeFreq, 2, 0, 0}, {kSheetRangeX, 1, 0, 1}};
  // The Frequency range holds no condition: the X range is asked about.
  key_push_code(KEY_F6, 2);
  EXPECT_EQ(sgraph_format_cells_confirm(1, conds_, ex_, ranges, 2), 0);
  EXPECT_EQ(companion(0, 1), (std::vector<int>(5, 3)));
  key_push_code(KEY_F1, 2);
  EXPECT_EQ(sgraph_format_cells_confirm(1, conds_, ex_, ranges, 2), 1);
  EXPECT_EQ(sgraph_format_cells_confirm(1, conds_, ex_, ranges, 1), 1) << "no condition: nothing asked";
}

TEST_F(SgraphSheetFormat, TraceColoursTheTracedCellOrItsCondition) {
  conds_[kCondSize + kCondType] = kSgNpPlot;
  ex_[kCondExSize + 16] = 0x21;  // X only
  second_condition_in_use(1, 4);
  int answer = 99;
  // Element 2 lies in A2, a cell without a condition; the range holds
  // one in A4, so the question comes first (Yes).
  key_push_code(KEY_F1, 2);
  ASSERT_EQ(sgraph_trace_sheet_colours(1, conds_, ex_, {{1, 2}}, 4, &answer), 1);
  EXPECT_EQ(column_colours(1), (std::vector<int>{0, 4, 0, 0, 0}));
  // Element 4 lies in A4: Yes puts the colour into its condition in use.
  key_push_code(KEY_F1, 2);
  ASSERT_EQ(sgraph_trace_sheet_colours(1, conds_, ex_, {{1, 4}}, 6, &answer), 1);
  EXPECT_EQ(formats(1, 4)[1], 0x16);
  EXPECT_EQ(colour(1, 4) & 0x0F, 0);
  // No: the data list takes its colours back from the work list.
  ASSERT_EQ(var_list_create(kStatListFileStat, 17, 5), 0);
  ASSERT_EQ(var_list_companion_create(kStatListFileStat, 17, 5), 0);
  for (uint32_t i = 1; i <= 5; ++i) ASSERT_EQ(var_list_companion_set(kStatListFileStat, 17, i, 3), 0);
  key_push_code(KEY_F6, 2);
  ASSERT_EQ(sgraph_trace_sheet_colours(1, conds_, ex_, {{1, 4}}, 2, &answer), 1);
  EXPECT_EQ(formats(1, 4)[1], 0x16);
  EXPECT_EQ(companion(0, 1), (std::vector<int>(5, 3)));
  EXPECT_EQ(answer, 99);
}
}  // namespace

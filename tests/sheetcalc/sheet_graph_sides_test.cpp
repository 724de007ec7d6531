// The Spreadsheet's side of the statistical graphs: the chosen graph's
// ranges as calculation conditions, the regression slot's words, slot 4,
// the Pie display word and the label cells.
#include <cstring>

#include "firmware/sheet/conditems/cond_items.h"
#include "firmware/sheet/conditems/graph_sides.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "tests/sheetcalc/sheet_fixture.h"

namespace {
constexpr uint32_t kRecords = 160, kExtended = 1020;

void put16(uint8_t* p, uint16_t v) { p[0] = static_cast<uint8_t>(v), p[1] = static_cast<uint8_t>(v >> 8); }
uint16_t get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// A range of 8 bytes: start column and row, end column and row.
void range(uint8_t* p, int c1, int r1, int c2, int r2) {
  put16(p, c1), put16(p + 2, r1), put16(p + 4, c2), put16(p + 6, r2);
}

class SheetGraphSides : public SheetCalc {
 protected:
  uint8_t records[kRecords] = {}, extended[kExtended] = {};
  void SetUp() override {
    SheetCalc::SetUp();
    ASSERT_EQ(sheet_write_graph_cond_defaults(records), 0);
    ASSERT_EQ(sheet_read_graph_cond(records, extended), 0);
  }
  void store() { ASSERT_EQ(sheet_write_graph_cond_both(records, extended), 0); }
  void read() { ASSERT_EQ(sheet_read_graph_cond(records, extended), 0); }
};

TEST_F(SheetGraphSides, CalculationTakesTheChosenGraphsRanges) {
  uint8_t* slot2 = records + 2 * 32;
  range(slot2 + 4, 2, 1, 2, 5);                // X B1:B5
  range(slot2 + 12, 3, 1, 3, 5);               // Y C1:C5
  range(extended + 2 * 204 + 10, 4, 1, 4, 3);  // Bar Data2 D1:D3
  store();
  uint8_t cond12[12] = {9, 0};
  ASSERT_EQ(sheet_store_calc_ranges(cond12, 2, 0, 2), 0);
  uint8_t calc[kSheetCalcCondSize];
  ASSERT_EQ(sheet_read_calc_cond(calc), 0);
  EXPECT_EQ(get16(calc), 9);
  EXPECT_EQ(std::memcmp(calc + 18, slot2 + 4, 16), 0);  // X and Y
  const uint8_t unset[8] = {};
  EXPECT_EQ(std::memcmp(calc + 34, unset, 8), 0);
  cond12[0] = 20;
  ASSERT_EQ(sheet_store_calc_ranges(cond12, 2, 2, 1), 0);
  ASSERT_EQ(sheet_read_calc_cond(calc), 0);
  EXPECT_EQ(get16(calc), 20);
  EXPECT_EQ(std::memcmp(calc + 2, extended + 2 * 204 + 10, 8), 0);
  EXPECT_EQ(std::memcmp(calc + 10, unset, 8), 0);
}

TEST_F(SheetGraphSides, WordsOfTheStoredRecords) {
  uint8_t given[kRecords] = {};
  put16(given, 1), put16(given + 2, 9);
  ASSERT_EQ(sheet_store_regression_slot(given), 0);
  read();
  EXPECT_EQ(get16(records), 1);
  EXPECT_EQ(get16(records + 2), 9);
  ASSERT_EQ(sheet_enable_slot4(), 0);
  read();
  EXPECT_EQ(get16(records + 4 * 32), 1);
  // The first drawn Pie graph's display word switches both ways.
  put16(records + 32, 1), put16(records + 34, 30);
  store();
  for (uint16_t want : {1, 0}) {
    ASSERT_EQ(sheet_pie_toggle_display(), 0);
    read();
    EXPECT_EQ(get16(extended + 204 + 50), want);
  }
}

TEST_F(SheetGraphSides, LabelCellsDownAColumn) {
  range(extended + 34, 2, 1, 2, 3);  // slot 0's labels B1:B3
  store();
  string(2, 2, "\"AB");
  number(2, 3, "7");
  struct Case {
    uint32_t i;
    const char* text;
  };
  for (Case c : {Case{1, ""}, Case{2, "AB"}, Case{3, "7"}, Case{4, ""}}) {
    char out[50] = "x";
    EXPECT_EQ(sheet_pie_label_text(0, c.i, out, sizeof out), 0);
    EXPECT_STREQ(out, c.text) << c.i;
  }
  // No percentage range: nothing to do.
  EXPECT_EQ(sheet_pie_store_percentages(0), 0);
}
}  // namespace

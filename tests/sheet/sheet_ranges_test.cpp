// Cell ranges of the statistics: ranges into lists (with the cells that end
// the copy and the ones that are skipped), lists back into cells with their
// room checked first, the Pie percentages' checks and the shape tests.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/sheet/ranges/sheet_ranges.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/statresult/statresult.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/key_queue.h"

namespace {
constexpr int kList = 3;

SheetRange range(int c1, int r1, int c2, int r2) {
  return {{static_cast<int16_t>(c1), static_cast<int16_t>(r1)}, {static_cast<int16_t>(c2), static_cast<int16_t>(r2)}};
}

CalcValue real(int digit) {
  CalcValue v = {};
  v.b[0] = 0x10, v.b[1] = static_cast<uint8_t>(digit);  // digit x 10^0
  return v;
}
CalcValue error(int code) {
  CalcValue v = {};
  val_set_error(v.b, static_cast<uint8_t>(code));
  return v;
}

// A value as the tests write it: "3", "E5".
std::string text_of(const CalcValue& v) {
  if (val_is_error(v.b)) return "E" + std::to_string(v.b[1]);
  return std::to_string(v.b[1]);
}

// The list's elements, "none" when it is missing.
std::string list_text(uint8_t code, uint8_t number) {
  const uint32_t n = var_list_dim(code, number);
  if (n == 0) return "none";
  std::string out;
  for (uint32_t k = 1; k <= n; ++k) {
    CalcValue v = {};
    var_list_get(code, number, k, &v);
    out += (k > 1 ? "," : "") + text_of(v);
  }
  return out;
}

class SheetRanges : public testing::Test {
 protected:
  void SetUp() override {
    var_reset_all();
    g_setup_record[SETUP_LIST_FILE] = 1;  // the current list file
    g_breaks_armed = 0, g_break_request = 0;
    char name[16] = "SHEET";
    ASSERT_EQ(sheet_create(name), 1);
    ASSERT_EQ(sheet_set_current_name("SHEET"), 1);
  }
  void TearDown() override { g_breaks_armed = 0, g_break_request = 0; }
  // Cells by text: "3" a number, "E5" an error value, "'AB" a string, "=" a
  // formula without a value, "=3" a formula with its value, "=!" a formula
  // marked failed, "=E5" a formula whose value is an error.
  static void put(int column, int row, const std::string& text) {
    if (text[0] == '\'') {
      ASSERT_EQ(sheet_store_cell_extra(nullptr, "", column, row, text.c_str() + 1, kSheetFlagString), 0);
      return;
    }
    std::string value = text;
    if (text[0] == '=') {
      ASSERT_EQ(sheet_store_cell_extra(nullptr, "", column, row, "\x01", kSheetFlagFormula), 0);
      if (text == "=!") sheet_set_error_mark(column, "", row);
      value = text.substr(1);
      if (value.empty() || value == "!") return;
    }
    CalcValue v = value[0] == 'E' ? error(std::stoi(value.substr(1))) : real(std::stoi(value));
    ASSERT_EQ(sheet_store_cell("", column, row, v.b), 0);
  }
  static void put_list(uint8_t code, uint8_t number, const std::vector<int>& digits) {
    ASSERT_EQ(var_list_create(code, number, static_cast<uint32_t>(digits.size())), 0);
    for (size_t k = 0; k < digits.size(); ++k) {
      const CalcValue v = real(digits[k]);
      ASSERT_EQ(var_list_store_element(code, number, static_cast<uint32_t>(k + 1), &v), 0);
    }
  }
  static std::string cell_text(int column, int row) {
    CalcValue v = {};
    if (!sheet_fetch_cell("", row, column, v.b)) return "-";
    return text_of(v);
  }
};

TEST_F(SheetRanges, RangeIntoList) {
  struct Cell {
    int column, row;
    const char* text;
  };
  struct Case {
    const char* what;
    std::vector<Cell> cells;
    SheetRange range;
    int code;
    const char* list;
  };
  const Case cases[] = {
      {"a gap gives No Data", {{1, 1, "1"}, {1, 2, "2"}, {1, 4, "4"}, {1, 5, "5"}}, range(1, 1, 1, 5), 77, "none"},
      {"a block is no line", {{1, 1, "1"}, {2, 2, "2"}}, range(1, 1, 2, 2), 33, "none"},
      {"a formula without value is skipped", {{2, 1, "1"}, {2, 2, "="}, {2, 3, "3"}}, range(2, 1, 2, 3), 0, "1,3"},
      {"a formula's value counts", {{2, 1, "=7"}, {2, 2, "3"}}, range(2, 1, 2, 2), 0, "7,3"},
      {"a row from its far end", {{1, 1, "1"}, {2, 1, "2"}, {3, 1, "3"}}, range(3, 1, 1, 1), 0, "1,2,3"},
      {"an error then a number", {{1, 1, "E5"}, {1, 2, "3"}}, range(1, 1, 1, 2), 0, "E5,3"},
      {"an error left standing", {{1, 1, "3"}, {1, 2, "E5"}}, range(1, 1, 1, 2), 5, "none"},
      {"a string", {{1, 1, "1"}, {1, 2, "'AB"}}, range(1, 1, 1, 2), 2, "none"},
      {"a failed formula", {{1, 1, "1"}, {1, 2, "=!"}}, range(1, 1, 1, 2), 2, "none"},
      {"a formula holding an error", {{1, 1, "=E5"}, {1, 2, "1"}}, range(1, 1, 1, 2), 2, "none"},
      {"past the sheet", {{1, 1, "1"}}, range(1, 1, 1, 1200), 33, "none"},
  };
  for (const Case& c : cases) {
    SetUp();
    for (const Cell& cell : c.cells) put(cell.column, cell.row, cell.text);
    // A list there before goes in every case, with its companion.
    put_list(0, kList, {9, 9});
    ASSERT_EQ(var_list_companion_create(0, kList, 2), 0);
    EXPECT_EQ(sheet_range_to_list(c.range, kList), c.code) << c.what;
    EXPECT_EQ(list_text(0, kList), c.list) << c.what;
    int found = 0;
    var_list_companion_find(0, kList, &found);
    EXPECT_EQ(found, 0) << c.what;
  }
}

TEST_F(SheetRanges, BreakEndsTheCopy) {
  put(1, 1, "1");
  put(1, 2, "2");
  g_breaks_armed = 1, g_break_request = 1;
  EXPECT_EQ(sheet_range_to_list(range(1, 1, 1, 2), kList), 1);
  EXPECT_EQ(list_text(0, kList), "none");
}

TEST_F(SheetRanges, ListIntoCellsDownAndAlong) {
  put_list(0, kList, {1, 2, 3});
  // The target's strings and formulas go; a cell past the list gets 0.
  put(1, 2, "'AB");
  put(1, 3, "=4");
  g_sheet_edit.colours[kSheetColumns * 1] = 0x17;
  EXPECT_EQ(sheet_list_to_range(0, kList, {1, 1}, {1, 4}, kSheetRangeDown), 0);
  EXPECT_EQ(cell_text(1, 1) + cell_text(1, 2) + cell_text(1, 3) + cell_text(1, 4), "1230");
  EXPECT_EQ(sheet_cell_attr(1, "", 2, 2) & (kSheetFlagString | kSheetFlagFormula), 0);
  EXPECT_EQ(sheet_cell_attr(1, "", 3, 2) & kSheetFlagFormula, 0);
  EXPECT_EQ(g_sheet_edit.colours[kSheetColumns * 1], kSheetDefaultColour);
  // Along row 5 from X: X5..Z5 are written, the rest runs past Z.
  EXPECT_EQ(sheet_list_to_range(0, kList, {24, 5}, {28, 5}, kSheetRangeAlong), 33);
  EXPECT_EQ(cell_text(24, 5) + cell_text(25, 5) + cell_text(26, 5), "123");
  // Down from row 998: rows 998 and 999.
  EXPECT_EQ(sheet_list_to_range(0, kList, {2, 998}, {2, 1000}, kSheetRangeDown), 33);
  EXPECT_EQ(cell_text(2, 998) + cell_text(2, 999), "12");
}

TEST_F(SheetRanges, ListIntoCellsWithoutRoomClearsNothing) {
  put_list(0, kList, {1, 2, 3, 4, 5});
  put(3, 1, "'AB");
  const uint32_t free_bytes = mm_free_space();
  ASSERT_EQ(mm_write_item("main", "FILL", 212, (free_bytes - 60) & ~3u, nullptr), MM_OK);
  ASSERT_LT(mm_free_space(), 12u * 5 + 128);
  EXPECT_EQ(sheet_list_to_range(0, kList, {3, 1}, {3, 5}, kSheetRangeDown), 4);
  char text[256] = {};
  EXPECT_EQ(sheet_fetch_cell_extra(3, "", 1, text, kSheetFlagString), 1);
  EXPECT_STREQ(text, "AB");
}

TEST_F(SheetRanges, PiePercentagesChecks) {
  struct Case {
    const char* what;
    SheetRange target, data, labels;
    int code;
  };
  const Case cases[] = {
      {"target over the data", range(1, 1, 1, 5), range(1, 3, 1, 7), range(2, 1, 2, 5), 87},
      {"target over the labels", range(3, 1, 3, 5), range(1, 1, 1, 5), range(1, 3, 5, 3), 87},
      {"five against a row of six", range(1, 1, 1, 5), range(2, 7, 7, 7), range(0, 0, 0, 0), 9},
      {"a block", range(1, 1, 2, 5), range(3, 1, 3, 10), range(0, 0, 0, 0), 33},
      {"no target", range(0, 0, 0, 0), range(1, 1, 2, 5), range(0, 0, 0, 0), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(sheet_store_pie_percentages(c.target, c.data, c.labels), c.code) << c.what;
  // A row target takes STAT10 along its row.
  put_list(kStatListCode, kSheetPieList, {4, 5, 1});
  EXPECT_EQ(sheet_store_pie_percentages(range(4, 2, 2, 2), range(1, 1, 1, 3), range(0, 0, 0, 0)), 0);
  EXPECT_EQ(cell_text(2, 2) + cell_text(3, 2) + cell_text(4, 2), "451");
}

TEST_F(SheetRanges, ShapeTests) {
  struct Overlap {
    SheetRange a, b;
    int shared;
  };
  const Overlap overlaps[] = {
      {range(1, 1, 1, 5), range(1, 5, 1, 9), 1}, {range(1, 1, 1, 5), range(1, 6, 1, 9), 0},
      {range(1, 1, 1, 5), range(2, 1, 2, 5), 0}, {range(2, 1, 2, 5), range(1, 3, 4, 3), 1},
      {range(2, 1, 2, 5), range(3, 3, 4, 3), 0}, {range(5, 1, 1, 1), range(3, 1, 3, 1), 1},
  };
  for (const Overlap& o : overlaps) {
    EXPECT_EQ(sheet_ranges_overlap(o.a, o.b), o.shared);
    EXPECT_EQ(sheet_ranges_overlap(o.b, o.a), o.shared);
  }
  SheetRange ordered;
  EXPECT_EQ(sheet_range_length(range(3, 9, 3, 2), &ordered), 8);
  EXPECT_EQ(ordered.start.row, 2);
  EXPECT_EQ(ordered.end.row, 9);
  EXPECT_EQ(sheet_range_length(range(5, 4, 2, 4), nullptr), 4);

  put(1, 1, "1");
  put(1, 2, "'AB");
  put(1, 3, "=");
  EXPECT_EQ(sheet_range_has_empty(range(1, 1, 1, 3)), 0);
  EXPECT_EQ(sheet_range_has_empty(range(1, 1, 1, 4)), 1);
  EXPECT_EQ(sheet_range_has_empty(range(0, 0, 1, 4)), 0);
  EXPECT_EQ(sheet_range_has_empty(range(1, 1, 1, 30000)), 1);

  // A1's value, A2's string block "AB" (4) and A3's formula block (4); B
  // has no record nor table entry.
  uint32_t bytes = 0, extra = 0;
  sheet_range_size(range(1, 1, 1, 3), &bytes, &extra);
  EXPECT_EQ(bytes, 12u + 4 + 4);
  EXPECT_EQ(extra, 0u);
  sheet_range_size(range(1, 1, 2, 1), &bytes, &extra);
  EXPECT_EQ(bytes, 12u);
  EXPECT_EQ(extra, 4u + 128);
  // Cells on either side of 64-row steps and the last row, in ranges of
  // any order and past the sheet.
  put(1, 64, "2");
  put(1, 65, "3");
  put(1, 129, "4");
  put(1, 999, "5");
  const struct {
    SheetRange r;
    uint32_t bytes;
  } sizes[] = {
      {range(1, 1, 1, 999), 12u * 5 + 4 + 4}, {range(1, 999, 1, 64), 12u * 4}, {range(1, 65, 1, 128), 12u},
      {range(1, 990, 1, 30000), 12u},         {range(1, 66, 1, 128), 0u},
  };
  for (const auto& c : sizes) {
    sheet_range_size(c.r, &bytes, &extra);
    EXPECT_EQ(bytes, c.bytes) << c.r.start.row << ".." << c.r.end.row;
    EXPECT_EQ(extra, 0u);
  }
}

}  // namespace

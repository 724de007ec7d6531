// Formulas evaluated on demand: references, strings, circular references,
// the deep-chain retry, the stored-value rule, range functions and the list
// paste.
#include <string>

#include "firmware/storage/lists/lists.h"
#include "tests/sheetcalc/sheet_fixture.h"

namespace {
TEST_F(SheetCalc, FormulasEvaluateOnceAndKeepTheirResult) {
  number(1, 1, "2");
  formula(2, 1, "=A1*3");
  formula(3, 1, "=B1+A1");
  int ret = 0;
  // Asking for C1 alone evaluates B1 on the way: 2*3 = 6, then 6+2 = 8. That is why B1 has a
  // stored 6 below although the test never requests it.
  EXPECT_EQ(value_of(cell(3, 1), &ret), "R 8E0");
  EXPECT_EQ(ret, 1);
  EXPECT_EQ(stored(2, 1), "R 6E0");
  EXPECT_EQ(sheet_cell_attr(2, "SHEET", 1, 2) & kSheetFlagFormula, kSheetFlagFormula);
  // Evaluated cells take their stored result until the bits are cleared.
  number(1, 1, "5");
  EXPECT_EQ(value_of(cell(3, 1)), "R 8E0");
  // With the bits cleared both formulas run again: B1 = 5*3 = 15 and C1 = 15+5 = 20.
  sheet_clear_attr_bits("SHEET", 0);
  EXPECT_EQ(value_of(cell(3, 1)), "R 2E1");
  // An empty cell reads as 0 with the answer 0.
  EXPECT_EQ(value_of(cell(9, 9), &ret), "R 0");
  EXPECT_EQ(ret, 0);
}

TEST_F(SheetCalc, CircularReferencesStoreErrorInEveryCell) {
  formula(1, 1, "=B1");
  formula(2, 1, "=A1");
  // Starts at 1 so that the 0 expected below must have been written by the evaluation.
  int ret = 1;
  EXPECT_EQ(value_of(cell(1, 1), &ret), "E 34");
  EXPECT_EQ(ret, 0);
  EXPECT_EQ(stored(1, 1), "E 34");
  EXPECT_EQ(stored(2, 1), "E 34");
}

TEST_F(SheetCalc, AFormulaNamingAStringCellTakesTheString) {
  string(1, 1, "\"AB");
  formula(2, 1, "=A1");
  formula(3, 1, "=B1");
  // C1 reaches the string through B1. B1 ends up holding a copy of the string and no stored
  // number, while the caller gets E 32 in place of a value.
  EXPECT_EQ(value_of(cell(3, 1)), "E 32");
  EXPECT_STREQ(sheet_cell_string(2, "SHEET", 1), "\"AB");
  EXPECT_EQ(stored(2, 1), "none");
  // Inside a larger formula the string cell is a syntax error.
  formula(4, 1, "=A1+1");
  EXPECT_EQ(value_of(cell(4, 1)), "E 2");
}

TEST_F(SheetCalc, ErrorsOfFormulas) {
  formula(1, 1, "=1+2Imaginary");
  formula(1, 2, "=1/0");
  EXPECT_EQ(value_of(cell(1, 1)), "E 67");
  EXPECT_EQ(value_of(cell(1, 2)), "E 3");
  // An error is kept as the cell's result just as a number would be.
  EXPECT_EQ(stored(1, 2), "E 3");
}

TEST_F(SheetCalc, StoredValueRuleNeverEvaluates) {
  // Under this setting a formula with no stored result reads as E 4 instead of being worked out to
  // 2. Plain numbers and strings read as usual.
  g_setup_record[SETUP_AUTO_CALC] = 1;
  formula(1, 1, "=2");
  EXPECT_EQ(value_of(cell(1, 1)), "E 4");
  number(1, 1, "7");
  EXPECT_EQ(value_of(cell(1, 1)), "R 7E0");
  string(1, 1, "\"X");
  EXPECT_EQ(value_of(cell(1, 1)), "E 32");
}

// A stack of a few formula levels, measured from the test's own frame, so
// that a chain meets the guard many times.
uintptr_t g_base = 0;
// The stack grows downwards, so g_base - sp is the depth used since SetUp. At 50000 bytes deep
// this reports the guard plus 150000; past 200000 bytes the answer drops below the guard.
int32_t small_stack() {
  const auto sp = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  return kSheetStackGuard + 200000 - static_cast<int32_t>(g_base - sp);
}

class DeepChain : public SheetCalc {
 protected:
  void SetUp() override {
    SheetCalc::SetUp();
    // Must be set before small_stack is installed, because the depth is measured from it.
    g_base = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    g_sheet_stack_free = small_stack;
  }
  // The hook is a global, so the real measurement has to return before another test evaluates a
  // formula.
  void TearDown() override { g_sheet_stack_free = kern_stack_free; }
};

TEST_F(DeepChain, ALongChainEvaluatesThroughTheRetry) {
  // A1 = A2+1, ..., A199 = A200+1, A200 = 1.
  for (int row = 1; row < 200; ++row) formula(1, row, "=A" + std::to_string(row + 1) + "+1");
  formula(1, 200, "=1");
  CalcValue out = {};
  EXPECT_EQ(sheet_eval_cell(cell(1, 1), &out), 1);
  EXPECT_EQ(text_of(out.b), "R 2E2");
  // Each cell is one more than the cell below it, so row r holds 201 - r: 200 in A1 and 1 in A200.
  // Checking every row shows that the retry left no level unstored.
  for (int row = 1; row <= 200; ++row) {
    const BcdReal r = num_real_from_text(std::to_string(201 - row).c_str());
    EXPECT_EQ(stored(1, row), text_of(r.bytes)) << row;
  }
}

TEST_F(DeepChain, ALongCycleEndsAsCircular) {
  for (int row = 1; row < 150; ++row) formula(2, row, "=B" + std::to_string(row + 1) + "+1");
  // Closes the loop from B150 to B1, so no cell in the chain has a value to start from.
  formula(2, 150, "=B1");
  CalcValue out = {};
  EXPECT_EQ(sheet_eval_cell(cell(2, 1), &out), 0);
  EXPECT_EQ(text_of(out.b), "E 34");
  for (int row = 1; row <= 150; ++row) EXPECT_EQ(stored(2, row), "E 34") << row;
}

struct RangeCase {
  CellRange range;
  uint8_t function;
  const char* value;
};

TEST_F(SheetCalc, RangeFunctions) {
  number(1, 1, "3");
  number(1, 2, "1");
  // Left unevaluated here, so the range functions must work out the 2 themselves.
  formula(1, 3, "=4-2");
  number(2, 2, "E 5");
  // Corners may come in either order, and empty cells add nothing to a sum: A1:A999 still gives
  // 3+1+2 = 6. A1:B500 is 1000 cells and ends in E 4, whereas 999 cells pass. A1:B3 takes in the
  // error cell B2 and gives E 2, not that cell's own E 5.
  const RangeCase cases[] = {
      {{1, 1, 1, 4, 0}, 0xE9, "R 6E0"}, {{1, 4, 1, 1, 0}, 0xEA, "R 6E0"},   {{1, 1, 1, 4, 0}, 0xEB, "R 1E0"},
      {{1, 1, 1, 4, 0}, 0xEC, "R 3E0"}, {{1, 1, 1, 4, 0}, 0xED, "R 2E0"},   {{1, 1, 1, 4, 0}, 0xEE, "R 2E0"},
      {{1, 1, 2, 500, 0}, 0xE9, "E 4"}, {{1, 1, 1, 999, 0}, 0xE9, "R 6E0"}, {{1, 1, 2, 3, 0}, 0xE9, "E 2"},
      {{3, 1, 3, 9, 0}, 0xE9, "R 0"},
  };
  for (const RangeCase& c : cases) {
    CalcValue out = {};
    sheet_range_function(&out, &c.range, c.function);
    EXPECT_EQ(text_of(out.b), c.value) << int{c.function} << " " << c.range.second_column << c.range.second_row;
  }
  // The work list is gone after each.
  EXPECT_EQ(var_list_dim(kSheetWorkListFile, kSheetWorkList), 0u);
}

// Fills the work list with 10, 20, ... 10n. The list must not exist yet, which holds for a second
// call because the paste removes it.
void work_list(int n) {
  ASSERT_EQ(var_list_create(kSheetWorkListFile, kSheetWorkList, static_cast<uint32_t>(n)), 0);
  for (int k = 1; k <= n; ++k) {
    CalcValue v = {};
    const BcdReal r = num_real_from_text(std::to_string(10 * k).c_str());
    std::memcpy(v.b, r.bytes, 12);
    ASSERT_EQ(var_list_store_element(kSheetWorkListFile, kSheetWorkList, static_cast<uint32_t>(k), &v), 0);
  }
}

TEST_F(SheetCalc, PasteDownAColumnStopsAtTheLastRow) {
  number(1, 996, "1");
  number(1, 998, "2");
  formula(1, 999, "=7");
  work_list(5);
  // Five values from row 997 have room for three: 10, 20 and 30 land in rows 997 to 999 and the
  // rest are dropped, still with the answer 0.
  EXPECT_EQ(sheet_paste_list("SHEET", 997, 1), 0);
  EXPECT_EQ(stored(1, 996), "R 1E0");
  EXPECT_EQ(stored(1, 997), "R 1E1");
  EXPECT_EQ(stored(1, 998), "R 2E1");
  EXPECT_EQ(stored(1, 999), "R 3E1");
  // The run passes row 999: nothing was deleted first, the formula stays.
  EXPECT_NE(sheet_cell_text(1, "SHEET", 999), nullptr);
  EXPECT_EQ(var_list_dim(kSheetWorkListFile, kSheetWorkList), 0u);
  work_list(2);
  EXPECT_EQ(sheet_paste_list("SHEET", 1000, 1), SHEET_BAD_POSITION);
}

TEST_F(SheetCalc, PasteAlongARowStopsAtColumnZ) {
  // Turns the paste along the row, so the values go to X3, Y3 and Z3 and the fourth is dropped.
  g_setup_record[SETUP_CELL_MOVE] = 1;
  formula(25, 3, "=1");
  string(25, 3, "\"S");
  work_list(4);
  EXPECT_EQ(sheet_paste_list("SHEET", 3, 24), 0);
  EXPECT_EQ(stored(24, 3), "R 1E1");
  EXPECT_EQ(stored(25, 3), "R 2E1");
  EXPECT_EQ(stored(26, 3), "R 3E1");
  // Unlike the column paste that passes the last row, this one removes the formula and string it
  // covers, even though it passes Z.
  EXPECT_EQ(sheet_cell_text(25, "SHEET", 3), nullptr);
  EXPECT_EQ(sheet_cell_string(25, "SHEET", 3), nullptr);
}

TEST_F(SheetCalc, ParseCellRef) {
  struct Case {
    const char* text;
    int ok, column, row;
  } cases[] = {{"A1", 1, 1, 1}, {"$B$12+", 1, 2, 12}, {"Z999", 1, 26, 999}, {"1A", 0, 0, 0}, {"$", 0, 0, 0}};
  for (const Case& c : cases) {
    const char* p = c.text;
    SheetCellRef r = {};
    EXPECT_EQ(sheet_parse_cell_ref(&p, &r), c.ok) << c.text;
    if (c.ok) {
      // Rows stay below 1000, so column * 1000 + row is unique for each cell: B12 gives 2012.
      EXPECT_EQ(r.column * 1000 + r.row, c.column * 1000 + c.row) << c.text;
    }
  }
  // Each refusal showed the Syntax ERROR box.
  EXPECT_EQ(shown_errors(), (std::vector<uint32_t>{2, 2}));
}
}  // namespace

// The Spreadsheet's operands over a fake sheet whose cell B2 holds a string
// (the fetch answers error 32) and whose other cells are empty.
#include <cstring>

#include "firmware/expr/sysvars/sheet_services.h"
#include "firmware/kernel/kern_state.h"
#include "tests/expr/expr_fixture.h"

// Replaces the Spreadsheet's cell reader at link time (its own file).
int sheet_cell_value(CalcValue* out, SheetCellRef cell, int) {
  std::memset(out->b, 0, sizeof out->b);
  if (cell.column == 2 && cell.row == 2) val_set_error(out->b, 32);
  return val_is_error(out->b) ? 0 : 1;
}

namespace {
class Cells : public ExprTest {
 protected:
  void SetUp() override {
    ExprTest::SetUp();
    std::strcpy(g_kern_app_folder, "@SSHEET");
  }
  void expect_all(std::initializer_list<TextCase> cases) {
    for (const TextCase& c : cases) EXPECT_EQ(eval(c.text).value, c.value) << c.text;
  }
};

TEST_F(Cells, ReferencesAndRanges) {
  expect_all({{"$A1", "R 0"},
              {"$A$1+1", "R 1E0"},
              {"A1+1", "R 1E0"},
              {"$A0", "E 2"},
              {"$A1000", "E 2"},
              {"$A1:B2", "E 2"},
              {"CellSum(B3:A1)", "R 0"},
              {"CellSum(A1:Z999)", "E 4"},
              {"CellIf(0,1/0,5)", "E 3"},
              {"CellIf(1,2,5)", "R 2E0"},
              {"CellIf(0,2,5)", "R 5E0"}});
}

TEST_F(Cells, AStringCellIsAValueOnlyAsTheWholeFormula) {
  expect_all({{"$B2", "E 32"}, {"B2", "E 32"}, {"$B2+1", "E 31"}, {"B2+1", "E 31"}, {"1+$B$2", "E 31"}});
}

TEST_F(Cells, OnlyInsideTheSpreadsheet) {
  g_kern_app_folder[0] = 0;
  expect_all({{"$A1", "E 2"}, {"CellSum(A1:B2)", "E 2"}, {"CellIf(1,2,3)", "E 2"}});
}
}  // namespace

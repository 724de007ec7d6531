// A cold main memory with the editor sheet "SHEET" open while the
// Spreadsheet runs; cells filled from program text, numbers and errors.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/kernel/dialog_hooks.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/text/num_text.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/formula/sheet_formula.h"
#include "firmware/sheet/item/sheet_store.h"
#include "tools/orvantis-probe/expr_driver.h"

inline SheetCellRef cell(int column, int row) { return {static_cast<int16_t>(column), static_cast<int16_t>(row)}; }

// The error boxes shown, in place of boxes that wait for a key.
inline std::vector<uint32_t>& shown_errors() {
  static std::vector<uint32_t> codes;
  return codes;
}
inline int record_error(uint32_t code) {
  shown_errors().push_back(code);
  return 0;
}

class SheetCalc : public ::testing::Test {
 protected:
  void SetUp() override {
    shown_errors().clear();
    g_dialog_hooks.error_report = record_error;
    g_sheet_report_error = record_error;
    ASSERT_TRUE(expr_prepare(ExprOptions{}));
    std::strcpy(g_kern_app_folder, "@SSHEET");
    char name[16] = "SHEET";
    ASSERT_EQ(sheet_create(name), 1);
    ASSERT_EQ(sheet_edit_open("SHEET"), 0);
  }
  // A number or an error value ("E 5") into a cell.
  void number(int column, int row, const std::string& text) {
    uint8_t v[12] = {};
    if (text.rfind("E ", 0) == 0) {
      val_set_error(v, static_cast<uint8_t>(std::stoi(text.substr(2))));
    } else {
      const BcdReal r = num_real_from_text(text.c_str());
      std::memcpy(v, r.bytes, sizeof v);
    }
    ASSERT_EQ(sheet_store_cell("SHEET", column, row, v), 0);
  }
  // A formula from program text, "=" included.
  void formula(int column, int row, const std::string& text) {
    std::vector<uint8_t> tokens;
    ASSERT_TRUE(expr_line_tokens(text, false, &tokens)) << text;
    ASSERT_EQ(sheet_store_cell_extra(nullptr, "SHEET", column, row, reinterpret_cast<const char*>(tokens.data()),
                                     kSheetFlagFormula),
              0);
  }
  void string(int column, int row, const std::string& text) {
    ASSERT_EQ(sheet_store_cell_extra(nullptr, "SHEET", column, row, text.c_str(), kSheetFlagString), 0);
  }
  // The stored value as the probe writes it ("R 1E0", "E 34", "none").
  static std::string stored(int column, int row) {
    uint8_t v[12];
    if (!sheet_fetch_cell("SHEET", row, column, v)) return "none";
    return text_of(v);
  }
  static std::string text_of(const uint8_t* v) {
    if (val_is_error(v)) return "E " + std::to_string(v[1]);
    return "R " + expr_num_text(v);
  }
  static std::string value_of(SheetCellRef c, int* ret = nullptr) {
    CalcValue out = {};
    const int r = sheet_cell_value(&out, c, 0);
    if (ret) *ret = r;
    return text_of(out.b);
  }
};

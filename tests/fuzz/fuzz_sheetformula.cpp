// Formula and condition texts as a stored sheet may bring them: any bytes.
// The input up to its first zero is a formula of A1 and a condition value;
// the rest is a formula of A2, the string of B1 and a condition text. Every
// evaluation must end with a value or an error value, never a fault.
#include <cstring>
#include <string>

#include "firmware/kernel/dialog_hooks.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/sheet/condition/sheet_condition.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/formula/sheet_formula.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/storage/vars/vars.h"

namespace {
constexpr size_t kMaxInput = 600;

// A text as a stored sheet's block brings it: the sheet's check refuses a
// block whose text runs into its end, so a lead byte never takes the
// terminator as its second byte (measured as the block check measures it).
std::string text_at(const uint8_t* data, size_t size, size_t* used) {
  size_t n = 0;
  while (n < size && data[n]) ++n;
  *used = n < size ? n + 1 : n;
  std::string text(reinterpret_cast<const char*>(data), n > 255 ? 255 : n);
  text.resize(static_cast<size_t>(str_length_n(text.c_str(), static_cast<int>(text.size()) + 1)));
  return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) size = kMaxInput;
  g_dialog_hooks.error_report = nullptr;  // no box waits for a key here
  g_sheet_report_error = nullptr;
  var_reset_all();
  std::strcpy(g_kern_app_folder, "@SSHEET");
  char name[16] = "SHEET";
  if (sheet_create(name) != 1 || sheet_edit_open("SHEET") != 0) return 0;
  size_t used = 0;
  const std::string first = text_at(data, size, &used);
  const std::string rest = text_at(data + used, size - used, &used);
  uint8_t two[12] = {0x10, 0x02};
  sheet_store_cell("SHEET", 2, 2, two);
  sheet_store_cell_extra(nullptr, "SHEET", 1, 1, first.c_str(), kSheetFlagFormula);
  sheet_store_cell_extra(nullptr, "SHEET", 1, 2, rest.c_str(), kSheetFlagFormula);
  sheet_store_cell_extra(nullptr, "SHEET", 2, 1, rest.c_str(), kSheetFlagString);

  CalcValue out = {};
  sheet_cell_value(&out, SheetCellRef{1, 1}, 0);
  sheet_clear_attr_bits("SHEET", 0);
  const CellRange range = {1, 1, 2, 3, 0};
  sheet_range_function(&out, &range, 0xEE);
  const SheetCellRef b2 = {2, 2};
  for (int relation = 1; relation <= 8; ++relation)
    sheet_condition_test(relation, first.c_str(), rest.c_str(), "B2", b2, &out);
  sheet_eval_condition(rest.c_str(), b2, &out);
  sheet_eval_value(first.c_str(), &out, b2, 2);
  sheet_condition_operand(rest.c_str(), 1);
  char stored[kSheetStringBuffer];
  sheet_value_accept(first.c_str(), b2, 3, 2, stored);
  char shown[kConditionTextSize];
  sheet_condition_text(1, "B2", first.c_str(), rest.c_str(), shown);
  return 0;
}

// Token strings kept in items and read where they lie: a graph function
// (item "1" of "main"), a Recursion formula ("AN"), a program graph ("COM1"
// of "@APLWORK", as a work file carries it) and a cell formula. The
// first byte picks the kind, the rest is the text, stored with one
// terminator (zeros pad the item only where its size needs them), so an
// input that ends in a lead byte puts that byte just before the item's last
// byte. The graph engine's readers then take the text in place, the sheet
// its formula; none may read past the item. Under ASan the data of an item
// placed right behind it are poisoned, so such a read is a finding.
#include <cstring>
#include <string>
#include <vector>

#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/state/recur_formulas.h"
#include "firmware/kernel/dialog_hooks.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/formula/sheet_formula.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/storage/workblock/workblock.h"


namespace {
constexpr size_t kMaxText = 256;
constexpr uint8_t kGraphFuncType = 200, kWorkItemType = 211;
constexpr uint32_t kFenceSize = 16;

// A fence item behind the item under test: a reader that runs past the
// item's end meets the fence's bytes, not the next item's text. (Poisoning
// it for the sanitizer reported every main-memory shift an evaluation makes
// when it creates an item, so the fence is plain bytes.)
void fence(const char* folder, const char* name) {
  mm_write_item(folder, name, kGraphFuncType, kFenceSize, nullptr);
}

// The item of a graph function, Recursion formula or program graph: the
// header, the text and its one terminator, zero-padded to a multiple of 4.
bool put_function(const char* folder, const char* name, uint8_t type, const std::vector<uint8_t>& header,
                  const std::string& text) {
  std::vector<uint8_t> item = header;
  item.insert(item.end(), text.begin(), text.end());
  item.push_back(0);
  item.resize((item.size() + 3) & ~size_t{3}, 0);
  mm_create_folder(folder, nullptr);
  return mm_write_item(folder, name, type, static_cast<uint32_t>(item.size()), item.data()) == MM_OK;
}

std::vector<uint8_t> function_header(uint16_t type) {
  return {static_cast<uint8_t>(type), static_cast<uint8_t>(type >> 8), 0x80, 0};
}

// The text of COM1 in place, as the graph table hands it to the evaluator.
const uint8_t* program_graph_text() {
  MmItemInfo info;
  return mm_find_item("@APLWORK", "COM1", &info) == MM_OK ? mm_area() + info.data + 4 : nullptr;
}

// The graph engine's readers over a text in its item.
void read_in_place(const uint8_t* text) {
  if (!text) return;
  CalcValue v = {};
  graph_eval_expr(&v, text, kGraphCtxX);
  graph_is_constant_expr(text);
  graph_text_has_token(text, 0x7F00, 0xF700, 0);
  const uint8_t* p = text;
  uint32_t elements = 0;
  graph_scan_func_expr(&elements, &p);
  p = text;
  graph_eval_bound(&v, &p);
}

// The editor sheet a cell reference reads, made before the item under test
// and its fence: a reference to a missing sheet would create one and move
// main memory, fence and all, under the readers.
bool open_sheet() {
  std::strcpy(g_kern_app_folder, "@SSHEET");
  char name[16] = "SHEET";
  return sheet_create(name) == 1 && sheet_edit_open("SHEET") == 0;
}

void cell_formula(const std::string& text) {
  if (!open_sheet()) return;
  // Up to its first 0, with a spare 0 as the editor keeps one: a lead byte
  // before the terminator is read with its trail.
  std::string formula = "=" + std::string(text.c_str());
  formula.push_back('\0');
  sheet_store_cell_extra(nullptr, "SHEET", 1, 1, formula.c_str(), kSheetFlagFormula);
  CalcValue out = {};
  sheet_cell_value(&out, SheetCellRef{1, 1}, 0);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  g_dialog_hooks.error_report = nullptr;  // no box waits for a key here
  var_reset_all();
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1 > kMaxText ? kMaxText : size - 1);
  if (data[0] % 4 != 3 && !open_sheet()) return 0;
  switch (data[0] % 4) {
    case 0: {
      if (!put_function("main", "1", kGraphFuncType, function_header(kGraphFuncTypes[0]), text)) return 0;
      fence("main", "1ZZZ");
      read_in_place(graph_func_text_ptr(1));
      break;
    }
    case 1: {
      if (!put_function("main", "AN", kGraphFuncType, function_header(kRecurFormulaType), text)) return 0;
      fence("main", "ANZZZ");
      read_in_place(recur_formula_text_ptr(1));
      break;
    }
    case 2: {
      if (!put_function("@APLWORK", "COM1", kWorkItemType, {0x08, 0x01, 0x80, 0x02}, text)) return 0;
      fence("@APLWORK", "COM1ZZZ");
      read_in_place(program_graph_text());
      break;
    }
    default:
      cell_formula(text);
      break;
  }
  var_free_all();
  return 0;
}

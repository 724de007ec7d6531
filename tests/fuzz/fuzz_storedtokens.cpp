// Token strings kept in items and read where they lie: a graph function
// (item "1" of "main"), a Recursion formula ("AN"), a program graph ("COM1"
// of "@APLWORK", as a work file carries it) and a cell formula. The
// first byte picks the kind, the rest is the text, stored with one
// terminator (zeros pad the item only where its size needs them), so an
// input that ends in a lead byte puts that byte just before the item's last
// byte. The graph engine's readers then take the text in place, the sheet
// its formula; none may read past the item. The item is main memory's last
// data and main memory is filled up, so under ASan a read past the item's
// end meets the poisoned bytes behind main memory and is a finding.
#include <cstdio>
#include <cstdlib>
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
#include "firmware/storage/appfolders/appfolders.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/storage/workblock/workblock.h"
#include "host/core/calc_ram.h"

#if defined(__SANITIZE_ADDRESS__)
#define ORV_FUZZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_FUZZ_ASAN 1
#endif
#endif
#ifdef ORV_FUZZ_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {
constexpr size_t kMaxText = 256;
constexpr uint8_t kGraphFuncType = 200, kWorkItemType = 211;

// The fence behind the item under test. A poisoned fence inside main memory
// cannot stay put: every item an evaluation makes moves the bytes above it
// (its memmove then reads the poison). So the item is the last data of main
// memory (its folder the topmost one that holds items), a filler item in a
// folder below it takes all the free space, and the RAM's bytes right after
// main memory are poisoned while the fence lives: with no room left nothing
// moves, and the memory manager never writes past main memory's end.
class TailFence {
 public:
  TailFence(const char* folder, const char* name) {
    if (uint32_t space = mm_free_space(); space >= kMmItemEntrySize + 4) {
      mm_create_folder(kFillerFolder, nullptr);
      mm_write_item(kFillerFolder, "FILL", kGraphFuncType, (space - kMmItemEntrySize) & ~uint32_t{3}, nullptr);
    }
    MmItemInfo item;
    if (mm_find_item(folder, name, &item) != MM_OK) return;  // not stored: nothing to guard
    if (item.data + item.size != kMmSize || mm_read32(kMmWordBlocksStart) != kMmSize) {
      std::fprintf(stderr, "fuzz_storedtokens: %s/%s ends at %u, not at main memory's end\n", folder, name,
                   item.data + item.size);
      std::abort();  // the harness's own layout is wrong: it guards nothing
    }
#ifdef ORV_FUZZ_ASAN
    ASAN_POISON_MEMORY_REGION(g_main_memory + kMmSize, kFenceSize);
#endif
  }
  ~TailFence() {
#ifdef ORV_FUZZ_ASAN
    ASAN_UNPOISON_MEMORY_REGION(g_main_memory + kMmSize, kFenceSize);
#endif
  }
  TailFence(const TailFence&) = delete;
  TailFence& operator=(const TailFence&) = delete;

 private:
  // Made after every other folder, it takes a higher index: its data lie
  // below theirs.
  static constexpr const char* kFillerFolder = "FILLER";
  static constexpr uint32_t kFenceSize = 16;
};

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

// What the readers would otherwise make while they read, made before the
// item under test (behind a full main memory they could not): the editor
// sheet a cell reference reads and, for the graph texts, the Dyna record a
// window variable's read wants (its folder lies above the sheet's, so a
// cell formula's sheet could not end main memory).
bool prepare(bool graph_text) {
  std::strcpy(g_kern_app_folder, "@SSHEET");
  char name[16] = "SHEET";
  if (sheet_create(name) != 1 || sheet_edit_open("SHEET") != 0) return false;
  return !graph_text || var_dyna_write_default() == 0;
}

void cell_formula(const std::string& text) {
  // Up to its first 0, with a spare 0 as the editor keeps one: a lead byte
  // before the terminator is read with its trail.
  std::string formula = "=" + std::string(text.c_str());
  formula.push_back('\0');
  sheet_store_cell_extra(nullptr, "SHEET", 1, 1, formula.c_str(), kSheetFlagFormula);
  const TailFence fence("@SSHEET", "SHEET");
  CalcValue out = {};
  sheet_cell_value(&out, SheetCellRef{1, 1}, 0);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  g_dialog_hooks.error_report = nullptr;  // no box waits for a key here
  g_sheet_report_error = nullptr;
  var_reset_all();
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1 > kMaxText ? kMaxText : size - 1);
  if (!prepare(data[0] % 4 != 3)) return 0;
  switch (data[0] % 4) {
    case 0: {
      if (!put_function("main", "1", kGraphFuncType, function_header(kGraphFuncTypes[0]), text)) return 0;
      const TailFence fence("main", "1");
      read_in_place(graph_func_text_ptr(1));
      break;
    }
    case 1: {
      if (!put_function("main", "AN", kGraphFuncType, function_header(kRecurFormulaType), text)) return 0;
      const TailFence fence("main", "AN");
      read_in_place(recur_formula_text_ptr(1));
      break;
    }
    case 2: {
      if (!put_function("@APLWORK", "COM1", kWorkItemType, {0x08, 0x01, 0x80, 0x02}, text)) return 0;
      const TailFence fence("@APLWORK", "COM1");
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

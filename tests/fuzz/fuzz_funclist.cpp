// A graph function's token text from outside (the probe's --func-hex, a
// main memory from a file) through the function list. The first byte picks
// the form (linear or math), the function type (Y= or parametric, and which
// line) and the road: stored as EXE stores it, from a heap block of the
// text's own size (a terminator added or not), or put as the text of
// function 1's item. The list then normalises every text and draws itself
// in that form. The graph engine builds its table and evaluates the entry
// of the stored function, before the list runs or after it. Nothing may
// read past the block; a lone lead byte at the text's end is dropped.
#include <cstring>
#include <vector>

#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/funclist/funclist.h"
#include "firmware/graph/funclist_linear/funclist_linear.h"
#include "firmware/graph/funclist_math/funclist_math.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "tests/fuzz/fuzz_memory_start.h"

namespace {
constexpr size_t kMaxText = 300;
constexpr uint8_t kFunctionType = 200;

enum Pick : uint8_t { kLinear = 1, kParametric = 2, kYtLine = 4, kAsItem = 8, kTerminated = 16, kEngineFirst = 32 };

void graph_app() {
  std::memset(g_kern_app_folder, 0, sizeof g_kern_app_folder);
  std::strcpy(g_kern_app_folder, "@GRAPH");
}

// Function 1's item: a Y= or parametric header, then the bytes, padded with
// zeros to whole words.
void put_item(const uint8_t* text, size_t size, bool parametric) {
  std::vector<uint8_t> item = {static_cast<uint8_t>(parametric ? 0x09 : 0x08),
                               static_cast<uint8_t>(parametric ? 0x04 : 0x01), 0xA0, 0x02};
  item.insert(item.end(), text, text + size);
  item.resize((item.size() + 3) & ~size_t{3}, 0);
  mm_write_item("main", "1", kFunctionType, static_cast<uint32_t>(item.size()), item.data());
}

// The engine's table of the Graph screen, its entry evaluated at X = 1:
// the stored text as the list reads it, nothing past its item.
void engine() {
  graph_func_change_flags(1, 1, GFUNC_SEL_GRAPH);
  GraphScreen screen{};
  if (vwin_setup(&screen, 1) != 0) return;
  graph_load_display_options(&screen);
  const int entries = graph_build_func_table(&screen, kGraphSelGraph);
  GraphFuncTableEntry* t = graph_func_table(&screen);
  const BcdReal one = {{0x10, 0x01}};
  for (int k = 0; k < entries; ++k) {
    CalcValue v = {}, x = {}, y = {};
    if (t[k].type & 0x400)
      graph_eval_param_at(&one, &x, &y, &screen, &t[k], 0);
    else
      graph_eval_func_at(&one, &v, &screen, &t[k], 0);
  }
  graph_func_table_release(&screen);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzz_memory_start(graph_app);
  graph_app();
  msg_set_language(0);
  const uint8_t pick = data[0];
  const size_t n = size - 1 > kMaxText ? kMaxText : size - 1;
  g_setup_record[SETUP_INPUT_MODE] = pick & kLinear ? 1 : 0;
  g_setup_record[SETUP_GRAPH_TYPE] = pick & kParametric ? 2 : 0;
  if (pick & kAsItem) {
    put_item(data + 1, n, pick & kParametric);
  } else {
    // A block of exactly the text's bytes: under ASan a read past it is a
    // finding.
    std::vector<uint8_t> text(data + 1, data + 1 + n);
    if (pick & kTerminated) text.push_back(0);
    graph_func_store_entry_n(text.data(), text.size(), 1, pick & kYtLine ? 1 : 0, 0, 1);
  }
  if (pick & kEngineFirst) engine();
  if (pick & kLinear) {
    graph_funcs_normalise(0);
    graph_func_list_draw_app(1, 0, 1, 0);
  } else {
    graph_funcs_normalise(1);
    GraphFuncListEntry e = {};
    graph_func_entry_set(&e, 1);
    e.top_y = kFuncListTop;
    graph_func_list_select_app(&e);
  }
  if (!(pick & kEngineFirst)) engine();
  return 0;
}

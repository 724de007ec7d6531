// The graph data's items as a memory file may bring them: any size, any
// bytes. Records of the input put items into a fresh main memory (item
// index, size in words, then the bytes); every reader and a write of each
// kind then run over them and must stay inside the items.
#include <algorithm>
#include <cstring>
#include <vector>

#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/glue/prog_func_table.h"
#include "firmware/graph/recur/recur_items.h"
#include "firmware/graph/state/graph_colors.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/state/recur_formulas.h"
#include "firmware/graph/tablerange/table_range.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"

namespace {
// Where a stored item lives and the type byte it is written with; the three go unchanged to
// mm_write_item.
struct Item {
  const char* folder;
  const char* name;
  uint8_t type;
};
// The input's index byte is taken modulo the table's length, so adding, removing or moving a row
// changes which item a saved input fills. With 18 rows, byte 20 picks row 2, VWINR.
constexpr Item kItems[] = {
    {"main", "1", 200},
    {"main", "VWIN", 138},
    {"main", "VWINR", 138},
    {"main", "FACTOR", 138},
    {"@APLWORK", "PLOT", 211},
    {"@APLWORK", "BOXZOOM", 211},
    {"@APLWORK", "COMGRAPH", 211},
    {"@APLWORK", "COM4", 211},
    {"@APLWORK", "COORDVAL", 211},
    {"@APLWORK", "GRPMODE", 211},
    {"main", "GCOLOR", 200},
    {"main", "GRECUR", 200},
    {"@TABLE", "RANGE", 212},
    {"@RECUR", "RECRG", 212},
    {"@APLWORK", "RECRW", 211},
    {"main", "AN", 200},
    {"@APLWORK", "PREVWIN", 211},
    {"@APLWORK", "COM1", 211},
};
constexpr size_t kItemCount = sizeof kItems / sizeof kItems[0];
}  // namespace

// No result is compared with an expected one: an input passes when every call returns without a
// memory fault, so most return codes are dropped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  var_reset_all();
  size_t at = 0;
  // A record needs its two head bytes; a single byte left at the end is ignored.
  while (at + 2 <= size) {
    const Item& it = kItems[data[at] % kItemCount];
    // 0 to 79 words, and one more is added below, so an item has 4 to 320 bytes and is never
    // empty: byte 83 gives 3 words and 16 bytes.
    const uint32_t words = data[at + 1] % 80;
    at += 2;
    std::vector<uint8_t> bytes(4 * words + 4, 0);
    // The last record may promise more than the input holds; the bytes it lacks stay zero.
    const size_t n = std::min(bytes.size(), size - at);
    std::memcpy(bytes.data(), data + at, n);
    at += n;
    mm_write_item(it.folder, it.name, it.type, static_cast<uint32_t>(bytes.size()), bytes.data());
  }

  uint8_t text[kGraphFuncMaxText + 1], record[kRecurRecordSize], real[12];
  CalcValue value;
  graph_func_read_text(1, text);
  graph_func_type(1);
  graph_func_read_style(1);
  graph_func_second_part(text);
  recur_formula_read_text(1, text);
  recur_formula_preview(1, text);
  recur_formula_migrate_flags();
  for (int k = 0; k <= 31; ++k) {
    char name[12];
    gscr_comgraph_item_name(k, name);
    gscr_comgraph_type(k);
    gscr_comgraph_read_text(k, text);
    const uint8_t* p = nullptr;
    // Reading through the returned pointer makes one that lies outside its item show up here.
    if (gscr_comgraph_text_ptr(k, &p) == 0) text[0] = p[0];
  }
  GraphFuncTableEntry table[kGraphTableSlots] = {};
  for (int order = 0; order <= 1; ++order) {
    const int n = graph_prog_func_table(table, order);
    // Only entries without GFT_BUILTIN have their expression handle resolved and its first byte
    // read.
    for (int k = 0; k < n; ++k)
      if (!(table[k].type & GFT_BUILTIN)) text[0] = *static_cast<const uint8_t*>(hnd_to_ptr(table[k].expression));
  }
  vwin_read(record);
  vwin_read_value("VWINR", real, 10, 0);
  vwin_zoom_factor_read(1, &value);
  vwin_read_previous(record);
  gscr_plot_read(record);
  gscr_plot_undo();
  gscr_boxzoom_read(record);
  gscr_grpmode_read();
  gscr_coordval_count();
  gscr_coordval_pop();
  for (int n = 1; n <= 20; ++n) graph_color_item_default(n, "GCOLOR", 2);
  graph_color_item_default(3, "GRECUR", 2);
  table_range_read(record);
  recur_range_read(2, real);
  recur_work_read(0x113, real);

  // The writers follow the readers, which would otherwise meet freshly written items instead of
  // the input's.
  const uint8_t zero[kGscrCoordRecord] = {};
  // The literal's own terminator gives X two zero bytes after it.
  graph_func_write(2, "1", reinterpret_cast<const uint8_t*>("X\0"), 1);
  graph_func_change_flags(1, 1, 0x80);
  vwin_store_checked(3, "VWIN", 1, real);
  vwin_zoom_factor_write(zero, 0);
  gscr_plot_push(zero);
  gscr_coordval_push(zero);
  recur_work_write(zero, 0x110);
  recur_range_write(1, zero);
  // Here record still holds what table_range_read left in it.
  table_range_write(record);
  graph_color_write(5, 2, "GCOLOR", 3);
  gscr_clear_state_items();
  return 0;
}

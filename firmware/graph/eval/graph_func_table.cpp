// Collecting the functions an application shows into the table of
// functions to draw.
#include "firmware/graph/eval/graph_func_table.h"

#include <cstring>

#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/state/graph_colors.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/matrices/matrices.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"

namespace {
// Gathers what a graph screen is to draw into one block of entries and keeps the entries' texts
// reachable. graph_build_func_table clears the block, adds stored functions in rising number
// order, may append program graphs, and ends the table with style 0. Texts are held as handles
// beside the main-memory shift count at which they were found; graph_entry_text compares that
// count and has graph_entry_find_text look a shifted text up by number. The block hangs on the
// screen record and is reused by later builds until graph_func_table_release.
constexpr uint8_t kGraphTableMatrix = 35;  // "GRAPHTBL"
constexpr uint8_t kStylePlain = 11, kStyleDataLogger = 18;
constexpr uint32_t kTableEntrySize = sizeof(GraphFuncTableEntry) * kGraphTableSlots;
constexpr uint32_t kProgramGraph = 0x4, kFunctionItem = 0x8;  // type bits: where the text is kept

// The types a table screen draws, by SETUP byte 24: what they require and
// what they exclude. Any other setting draws nothing.
struct TypeFilter {
  // All require bits must be set and no exclude bit may be: under the first filter 0x108 passes
  // and 0x180 does not.
  uint32_t require, exclude;
};
// The require word also becomes the type of table-matrix entries, so each must be one that kind_of
// knows.
constexpr TypeFilter kFilters[3] = {{0x100, 0x80}, {0x402, 0}, {0x401, 0}};

bool passes(const TypeFilter* filter, uint32_t type) {
  return !filter || ((type & filter->require) == filter->require && !(type & filter->exclude));
}

void kind_of(uint32_t type, uint8_t* kind, uint8_t* var_class) {
  // Bits outside the mask do not count: a table-matrix entry of type 0x100 | GFT_TABLE = 0x910
  // still gives 0x100 and so GKIND_Y.
  switch (type & 0x703) {
    case 0x100:
      *kind = GKIND_Y, *var_class = GCLASS_XY;
      break;
    case 0x200:
    case 0x201:
      *kind = GKIND_X, *var_class = GCLASS_XY;
      break;
    case 0x401:
      *kind = GKIND_PARAM, *var_class = GCLASS_PARAM;
      break;
    case 0x402:
      *kind = GKIND_POLAR, *var_class = GCLASS_POLAR;
      break;
    default:
      *kind = 0, *var_class = 0;
  }
}

// The drawing kinds of graph_build_func_table's entries of function items:
// their texts are found again by number whatever bits their stored type has
// (a parametric type 0x401 has no 0x08).
bool of_function_item(uint8_t kind) {
  // The plain-style bit is taken off first, so 0x41 is still recognised as GKIND_Y.
  switch (kind & ~GKIND_PLAIN_STYLE) {
    case GKIND_Y:
    case GKIND_X:
    case GKIND_PARAM:
    case GKIND_POLAR:
      return true;
    default:
      return false;
  }
}

uint32_t handle_of(const uint8_t* text) { return text ? hnd_from_ptr(text) : 0; }
}  // namespace

GraphFuncTableEntry* graph_func_table(const GraphScreen* screen) {
  return screen->function_table ? static_cast<GraphFuncTableEntry*>(hnd_to_ptr(screen->function_table)) : nullptr;
}

GraphFuncTableEntry* graph_func_table_take(GraphScreen* screen) {
  // A block already there comes back with its old entries; only a new one is zeroed.
  if (GraphFuncTableEntry* t = graph_func_table(screen)) return t;
  void* block = host_heap_alloc(kTableEntrySize);
  if (!block) return nullptr;
  std::memset(block, 0, kTableEntrySize);
  screen->function_table = hnd_from_ptr(block);
  return static_cast<GraphFuncTableEntry*>(block);
}

void graph_func_table_release(GraphScreen* screen) {
  if (GraphFuncTableEntry* t = graph_func_table(screen)) host_heap_free(t);
  screen->function_table = 0;
}

int graph_entry_find_text(const GraphFuncTableEntry* entry) {
  // Table-matrix entries have no text, and a built-in's expression is an evaluator index that a
  // handle must not overwrite.
  if (entry->type & (0x800 | GFT_BUILTIN)) return 0;
  const uint8_t* text = nullptr;
  // Tested before the function items because the number then counts program graphs, not functions.
  if (entry->type & kProgramGraph) {
    if (gscr_comgraph_text_ptr(entry->number, &text) != 0) return 0;
  } else if ((entry->type & kFunctionItem) || of_function_item(entry->kind)) {
    if (entry->number < 1) return 0;
    text = graph_func_sealed_text(entry->number);
  }
  if (!text) return 0;
  entry->expression = hnd_from_ptr(text);
  entry->text_shift = mm_shift_count();
  return 1;
}

const uint8_t* graph_entry_text(const GraphFuncTableEntry* entry) {
  if (!entry->expression || (entry->type & GFT_BUILTIN)) return nullptr;
  // A count of 0: an entry whose maker keeps its handle up to date itself.
  const uint32_t now = mm_shift_count();
  // A successful search stores the new count itself. After a failed one the old handle stays and
  // the count is set here, so the search is not repeated until main memory shifts again.
  if (entry->text_shift != 0 && entry->text_shift != now && !graph_entry_find_text(entry)) entry->text_shift = now;
  return static_cast<const uint8_t*>(hnd_to_ptr(entry->expression));
}

int graph_build_func_table(GraphScreen* screen, int selector) {
  GraphFuncTableEntry* table = graph_func_table_take(screen);
  if (!table) return 0;
  // Wipes the entries of an earlier build, so fields not set below are 0 and the early return for
  // an unknown setting leaves an empty, terminated table.
  std::memset(table, 0, kTableEntrySize);

  const TypeFilter* filter = nullptr;
  bool use_filter = false;
  uint8_t mask = static_cast<uint8_t>(selector);
  uint32_t rows = 0, columns = 0;
  if (selector == kGraphSelTableLines || selector == kGraphSelTableMarks || selector == kGraphSelTable) {
    if (var_mat_dims(kGraphTableMatrix, &rows, &columns, 1) != 0) rows = 0;
    mask = 0x20;
    use_filter = true;
  } else if (selector == kGraphSelGraph) {
    use_filter = ((screen->arrangement >> 2) & 3) == 2;
  }
  if (use_filter) {
    const uint8_t setting = g_setup_record[SETUP_GRAPH_TYPE];
    if (setting > 2) return 0;
    filter = &kFilters[setting];
  }

  // kGraphSelTable is left out on purpose: it filters by the table setting too, but its entries
  // carry expressions.
  const bool table_graphs = selector == kGraphSelTableLines || selector == kGraphSelTableMarks;
  const bool data_logger = kern_is_current_app("@D-LOG4") || kern_is_current_app("@D-LOG5");
  int count = 0;
  // Stopping at 30 entries keeps the last of the 31 slots for the terminator.
  for (int n = 1; n <= kGraphFuncCount && count < kGraphTableMax; ++n) {
    if (!graph_func_test_flags(n, mask)) continue;
    const uint32_t stored = graph_func_read_type(n);
    if (!passes(filter, stored)) continue;
    // Read as the list reads it; only a text that cannot be made to end
    // inside its item is left out (the evaluator would read past it).
    const uint8_t* text = table_graphs ? nullptr : graph_func_sealed_text(n);
    if (!table_graphs && !text) continue;
    GraphFuncTableEntry& e = table[count++];
    e.type = stored;
    if (table_graphs) {
      // The filter is set here, since both table selectors turn it on. The stored type is
      // replaced, not extended.
      e.type = filter->require | GFT_TABLE;
      e.count = (selector == kGraphSelTableMarks ? 1u : 0u) | 1u << 8;
      e.rows = rows;
    } else {
      e.expression = handle_of(text);
      e.text_shift = mm_shift_count();
    }
    e.number = n;
    e.style = selector == kGraphSelPlainStyle ? kStylePlain : graph_func_read_style(n);
    if (data_logger) e.style = kStyleDataLogger;
    e.colour = graph_color_item_default(n, "GCOLOR", 2);
    kind_of(e.type, &e.kind, &e.var_class);
    // Must follow kind_of, which overwrites the whole kind byte.
    if (selector == kGraphSelPlainStyle) e.kind |= GKIND_PLAIN_STYLE;
  }

  if (kern_is_current_app("@GRAPH") && ((screen->arrangement >> 2) & 3) == 0) {
    // Program graphs go in from the highest number down and share the limit of 30 with the
    // functions above.
    for (int k = gscr_comgraph_count(); k >= 1 && count < kGraphTableMax; --k) {
      const uint16_t type = gscr_comgraph_type(k);
      if (type == 0) continue;
      GraphFuncTableEntry& e = table[count++];
      const uint8_t* text = nullptr;
      gscr_comgraph_text_ptr(k, &text);
      e.type = type;
      e.expression = handle_of(text);
      e.text_shift = mm_shift_count();
      e.style = gscr_comgraph_style(k);
      e.kind = GKIND_PROGRAM;
      e.number = k;
      e.var_class = GCLASS_XY;
      e.colour = graph_color_item_default(k, "GPROGCMD", 255);
    }
  }
  table[count].style = 0;
  return count;
}

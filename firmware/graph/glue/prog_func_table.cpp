// The program graphs as a table of functions to draw. Only the fields the
// drawing needs are written; the others keep what the block held.
#include "firmware/graph/glue/prog_func_table.h"

#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/items/graph_item.h"
#include "firmware/graph/state/graph_colors.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"

namespace {
constexpr uint32_t kFromFunctionItem = 0x08, kOfXOrY = 0x300, kOfX = 0x100, kParametric = 0x01;
constexpr uint8_t kColourKind = 255;

// The ring slot of an item name: the number its digits form.
int slot_of(const char* name) {
  int n = 0;
  for (const char* p = name; *p; ++p)
    if (*p >= '0' && *p <= '9') n = n * 10 + (*p - '0');
  return n;
}
}  // namespace

int graph_prog_func_table(GraphFuncTableEntry* block, int slot_order) {
  if (!block) return 0;
  // Every text first read as the list reads it: a rewrite that grows an
  // item moves the others, whose handles the entries keep.
  for (int k = 1; k <= kGscrProgramGraphs; ++k) {
    char name[12] = {};
    if (gscr_comgraph_item_name(k, name, slot_order == 1) == 0) gfunc_sealed_text(kVarKindWork, name);
  }
  int count = 0;
  for (int k = 1; k <= kGscrProgramGraphs; ++k) {
    char name[12] = {};
    if (gscr_comgraph_item_name(k, name, slot_order == 1) != 0) continue;
    uint32_t size = 0;
    const uint8_t* item = gfunc_item(kGraphWorkFolder, name, &size);
    if (!item) continue;
    const uint16_t type = static_cast<uint16_t>(item[0] | item[1] << 8);
    if (type == 0) continue;
    GraphFuncTableEntry& e = block[count];
    if ((type & GFT_BUILTIN) && (type & kOfX)) {
      e.expression = kGraphBuiltinNormalDensity;
    } else {
      // The evaluator reads up to the text's end: it must lie in the item.
      const uint8_t* text = item + kGraphFuncHeader;
      if (!gfunc_text_intact(text, size - kGraphFuncHeader)) continue;
      e.expression = hnd_from_ptr(text);
    }
    e.type = type;
    e.style = item[3];
    e.colour = graph_color_item_default(slot_of(name), "GPROGCMD", kColourKind);
    e.kind = (type & (kFromFunctionItem | GFT_BUILTIN)) ? uint8_t{0} : uint8_t{GKIND_PROGRAM};
    e.number = k;
    e.var_class = (type & kOfXOrY) ? uint8_t{GCLASS_XY} : static_cast<uint8_t>((type & kParametric) | 2);
    ++count;
  }
  block[count].style = 0;
  return count;
}

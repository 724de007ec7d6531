// Counting the graphs of the table of functions to draw.
#include "firmware/expr/token/tok_text_copy.h"
#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/count/graph_scan_internal.h"
#include "firmware/graph/items/graph_item.h"
#include "registry/error_codes.h"

namespace {
constexpr uint32_t kTailBits = GFT_LIST | GFT_DOMAIN | GFT_SUBST;

// Types for which a scan may also stop at a ')' that ends the text.
bool closing_paren_ends(uint32_t type) { return (type & 0x40D) == 0x40D; }
}  // namespace

int graph_count_graphs(GraphScreen* screen, int* count) {
  int total = 0;
  *count = 0;
  GraphFuncTableEntry* table = graph_func_table(screen);
  for (int i = 0; table && i < kGraphTableMax && table[i].style != 0; ++i) {
    GraphFuncTableEntry& e = table[i];
    *count = ++total;
    if (total > kGraphMaxGraphs) return ERR_MEMORY;
    // A copy: a domain's bounds are evaluated, and may make an item.
    const TokTextCopy copy(e.type & (0x0800 | GFT_BUILTIN) ? nullptr : graph_entry_text(&e));
    const uint8_t* text = copy.text();
    if (text) {
      uint32_t n = 0;
      uint16_t stop = 0;
      const uint8_t* after = text;
      if (const int r = graph_scan_expr_stop(&n, &after, &stop)) return r;
      if (n > 0) {
        const bool at_end = stop == 0 || (stop == ')' && *after == 0 && closing_paren_ends(e.type));
        if (!at_end) return ERR_SYNTAX;
        total += static_cast<int>(n) - 1;
        *count = total;
        if (total > kGraphMaxGraphs) return ERR_MEMORY;
        e.type = (e.type & ~kTailBits) | GFT_LIST;
        e.count = n;
      } else {
        const uint8_t* tail = stop == 0 || (stop == ')' && *after == 0 && closing_paren_ends(e.type)) ? nullptr : after;
        if (tail && stop != ',') return ERR_SYNTAX;
        if (const int r = graph_tail_parse(screen, i, tail, &total)) {
          *count = total;
          return r;
        }
        *count = total;
        if (total > kGraphMaxGraphs) return ERR_MEMORY;
      }
    }
    if (e.type & GFT_INTEGRAL) graph_range_place(screen, i);
  }
  return 0;
}

// Moving between the graphs of the table: the elements of a list-valued
// function first, then the entries, wrapping at the ends.
#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/select/graph_select.h"
#include "firmware/kernel/keys/key_read.h"

namespace {
constexpr uint32_t kLowerLimit = 302, kUpperLimit = 346;

int entries(const GraphFuncTableEntry* t) {
  int n = 0;
  while (n < kGraphTableMax && t[n].style) ++n;
  return n;
}

// The graphs an entry stands for: its elements when it is list-expanded.
int graphs_of(const GraphFuncTableEntry& e) { return (e.type & 0xA000) && e.count > 1 ? static_cast<int>(e.count) : 1; }
}  // namespace

int gscr_step_graph_once(const GraphScreen* s, int* index, int* sub, bool up) {
  const GraphFuncTableEntry* t = graph_func_table(s);
  const int n = t ? entries(t) : 0;
  if (n == 0) return 0;
  if (!up) {
    if (*sub < graphs_of(t[*index])) return ++*sub, 0;
    *sub = 1;
    if (++*index < n) return 0;
    *index = 0;
    return 1;
  }
  if (*sub > 1) return --*sub, 0;
  int wrapped = 0;
  if (--*index < 0) *index = n - 1, wrapped = -1;
  *sub = graphs_of(t[*index]);
  return wrapped;
}

int gscr_step_graph(GraphScreen* s, int* index, int* sub, uint32_t key, uint32_t command) {
  if (command == kLowerLimit || command == kUpperLimit) return 0;
  const GraphFuncTableEntry* t = graph_func_table(s);
  if (!t) return 0;
  int total = 0;
  for (int k = 0; k < kGraphTableMax && t[k].style; ++k) total += graphs_of(t[k]);
  const int start_index = *index, start_sub = *sub;
  int wrapped = 0;
  for (int k = 0; k < total; ++k) {
    if (const int w = gscr_step_graph_once(s, index, sub, key == KEY_UP)) wrapped = w;
    if (gscr_entry_eligible(&t[*index], command)) return wrapped;
  }
  // Nothing else is eligible: the graph stays.
  *index = start_index, *sub = start_sub;
  return 0;
}

int gscr_first_eligible(GraphScreen* s, uint32_t command, int* index, int* sub) {
  gscr_refresh_func_flags(s);
  int count = 0;
  graph_count_graphs(s, &count);
  const GraphFuncTableEntry* t = graph_func_table(s);
  for (int k = 0; t && k < kGraphTableMax && t[k].style; ++k) {
    if (!gscr_entry_eligible(&t[k], command)) continue;
    *index = k, *sub = 1;
    return 0;
  }
  return 1;
}

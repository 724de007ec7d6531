// The bounds of the domain written in square brackets behind a graph's
// expression, evaluated; an omitted bound stands for the smallest or the
// largest real.
#include <cstring>

#include "firmware/expr/token/tok_text_copy.h"
#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/eval/graph_domain_limit.h"
#include "firmware/number/text/num_text.h"

int graph_domain_limit(int index, const GraphFuncTableEntry* table, int which, BcdReal* result) {
  if (!table || index < 0 || index >= kGraphTableMax) return 0;
  const GraphFuncTableEntry* e = &table[index];
  if (!(e->type & GFT_DOMAIN)) return 0;
  const TokTextCopy copy(graph_entry_text(e));  // the bounds may make an item
  const uint8_t* p = copy.text();
  if (!p) return 0;
  uint32_t elements = 0;
  if (graph_scan_func_expr(&elements, &p) != 0 || *p != '[') return 0;
  ++p;
  CalcValue v = {};
  if (*p == ',') {
    *result = num_real_from_text(kGraphDomainLow);
  } else {
    if (!graph_eval_bound(&v, &p)) return 0;
    std::memcpy(result->bytes, v.b, 12);
  }
  if (which == 0) return 1;
  if (*p != ',') return 0;
  ++p;
  if (*p == ']' || *p == 0) {
    *result = num_real_from_text(kGraphDomainHigh);
    return 1;
  }
  if (!graph_eval_bound(&v, &p)) return 0;
  std::memcpy(result->bytes, v.b, 12);
  return 1;
}

// The tail behind a graph's expression: a substitution list "[A=1,2,3]" or
// a domain "[start,end]".
#include "firmware/expr/token/token.h"
#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/count/graph_scan_internal.h"
#include "firmware/graph/items/graph_item.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/value/calc_value.h"
#include "registry/error_codes.h"

namespace {
// Reads what follows a graph's expression and records it on the table entry. The character after
// '[' decides the path: a single-byte token with '=' behind it leads to the substitution list,
// anything else to the domain. Both paths get their values from graph_eval_bound, which moves the
// text position on only when it succeeds.
bool is_line_end(uint8_t b) { return b == ':' || b == 0x0D || b == 0x0C || b == 0; }
GraphFuncTableEntry* entry_at(GraphScreen* screen, int index) { return graph_func_table(screen) + index; }

BcdReal real_of(const CalcValue& v) {
  BcdReal r;
  for (int k = 0; k < 12; ++k) r.bytes[k] = v.b[k];
  return r;
}
}  // namespace

int graph_tail_parse(GraphScreen* screen, int index, const uint8_t* tail, int* total) {
  GraphFuncTableEntry* e = entry_at(screen, index);
  if (!tail) {
    // Clears what an earlier count may have left on the entry.
    e->type &= ~static_cast<uint32_t>(GFT_LIST | GFT_DOMAIN | GFT_SUBST);
    return 0;
  }
  if (tail[0] != '[') return (e->type & 0x101) == 0x101 ? 0 : ERR_SYNTAX;
  // Also keeps the test of tail[2] below from reading past the terminator.
  if (is_line_end(tail[1])) return ERR_SYNTAX;
  // A letter followed by '=' starts a substitution list.
  if (!tok_is_lead_byte(tail[1]) && tail[2] == '=') return graph_subst_parse(screen, index, tail + 1, total);
  return graph_domain_parse(screen, index, tail + 1);
}

int graph_subst_parse(GraphScreen* screen, int index, const uint8_t* values, int* total) {
  GraphFuncTableEntry* e = entry_at(screen, index);
  const uint8_t letter = values[0];
  if (letter < 'A' || letter > 'Z' || letter == 'X' || letter == 'Y' || letter == 'T') return ERR_SYNTAX;
  // The letter shares byte 1 with the domain state bits, so an entry can hold only one of the two.
  e->cell_tail = (e->cell_tail & ~0xFF00u) | uint32_t{letter} << 8;
  e->type |= GFT_SUBST;
  e->count = 0;
  const uint8_t* p = values + 2;
  for (;;) {
    CalcValue v = {};
    if (!graph_eval_bound(&v, &p)) return v.b[1] ? v.b[1] : ERR_SYNTAX;
    // The caller has already counted the entry itself, so only further values add graphs:
    // "[A=1,2,3]" sets count to 3 and raises the total by 2.
    if (++e->count > 1) {
      ++*total;
      if (*total > kGraphMaxGraphs) return ERR_MEMORY;
    }
    if (*p == ',') {
      ++p;
      continue;
    }
    if (*p == ']') return p[1] == 0 ? 0 : ERR_SYNTAX;
    // The closing bracket may be left out at the end of the text.
    return *p == 0 ? 0 : ERR_SYNTAX;
  }
}

int graph_domain_parse(GraphScreen* screen, int index, const uint8_t* bounds) {
  GraphFuncTableEntry* e = entry_at(screen, index);
  const bool of_x_or_y = (e->type & 0x300) && !(e->type & 0x400);
  const uint8_t* p = bounds;
  BcdReal start, end;
  CalcValue v = {};
  // The comma is not consumed here, because the check after this branch expects it in either case.
  if (*p == ',' && of_x_or_y) {
    start = num_real_from_text(kGraphDomainLow);
  } else {
    if (!graph_eval_bound(&v, &p)) return v.b[1] ? v.b[1] : ERR_SYNTAX;
    start = real_of(v);
  }
  // The comma is required even when the end is omitted: "[2,]" passes for an X or Y graph, "[2]"
  // is a syntax error.
  if (*p != ',') return ERR_SYNTAX;
  ++p;
  if ((*p == ']' || *p == 0) && of_x_or_y) {
    end = num_real_from_text(kGraphDomainHigh);
  } else {
    if (!graph_eval_bound(&v, &p)) return v.b[1] ? v.b[1] : ERR_SYNTAX;
    end = real_of(v);
  }
  if (*p == ']') ++p;
  if (*p != 0) return ERR_SYNTAX;
  return graph_domain_set(screen, e, start, end);
}

// A table-drawn graph's values of one row for the trace readout.
#include <cstring>

#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/trace/graph_trace.h"
#include "firmware/graph/trace/trace_record.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/matrices/matrices.h"

namespace {
constexpr uint8_t kTokenTheta = 0xCE, kTokenR = 0xCD;

void cell(const GraphScreen* s, uint32_t row, uint32_t column, BcdReal* out) {
  CalcValue v = {};
  if (var_mat_get(s->table_matrix, &v, row, column, 1) != 0) {
    // A cell that cannot be read becomes an error value, so the readout does not show a false
    // zero.
    v.b[0] = 0xF0, v.b[1] = 9;
  }
  std::memcpy(out->bytes, v.b, 12);
}

void letter(uint8_t token, const BcdReal& v) {
  uint8_t value[kLetterValueSize] = {};
  std::memcpy(value, v.bytes, 12);
  var_set_letter(token, value);  // an error value is not stored
}
}  // namespace

void gscr_table_point_values(uint32_t row, int k, GraphScreen* s, GscrTraceRecord* t) {
  const GraphFuncTableEntry* table = graph_func_table(s);
  if (!table) return;
  const uint32_t type = table[k].type;
  const bool derivative = s->arrangement & 0x80;
  const uint32_t n = static_cast<uint32_t>(k);
  if (type & 0x100) {
    // Graphs take two columns after the first: the slope of graph 0 is in column 3, of graph 1 in
    // column 5.
    if (derivative) cell(s, row, 2 * n + 3, &t->slope1);
    return;
  }
  // The other kinds share column 1 as their parameter, T or theta.
  cell(s, row, 1, t->param);
  if (type & 1) {
    letter('T', *t->param);
    if (derivative) {
      // Parametric graphs take five columns, so graph 1 has its slopes in columns 9, 10 and 11.
      cell(s, row, 5 * n + 4, &t->slope2);
      cell(s, row, 5 * n + 5, &t->slope3);
      cell(s, row, 5 * n + 6, &t->slope1);
    }
    return;
  }
  letter(kTokenTheta, *t->param);
  // The derivative setting changes the layout from one column a graph to three: r of graph 1 is in
  // column 5 with it and in column 3 without.
  if (derivative) {
    cell(s, row, 3 * n + 2, t->r);
    cell(s, row, 3 * n + 3, &t->slope2);
    cell(s, row, 3 * n + 4, &t->slope1);
  } else {
    cell(s, row, n + 2, t->r);
  }
  letter(kTokenR, *t->r);
}

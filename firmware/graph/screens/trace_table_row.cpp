// One row of the table that the add-to-table trace builds: the trace value
// and, for each function of the screen's table, its values (and with
// "Derivative" on its slopes) in the columns its index and kind give.
#include <cstring>

#include "firmware/graph/derivative/trace_store.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/screens/trace_table.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/storage/letters/letters.h"

namespace {
constexpr uint8_t kDerivativeBit = 0x80;
constexpr uint32_t kYBased = 0x100, kParamOrPolar = 0x400, kParamBit = 0x001;
constexpr uint8_t kTokenR = 0xCD;
constexpr uint16_t kFirstElement = 1;

BcdReal real_of(const CalcValue& v) {
  BcdReal r;
  std::memcpy(r.bytes, v.b, 12);
  return r;
}

// Undefined points and slopes go in as the error values the value table
// shows; only a stopping evaluation or a refused write ends the row.
struct RowWriter {
  uint8_t matrix;
  uint32_t row;
  int code = 0;
  void put(uint32_t column, const BcdReal& v) {
    if (!code) code = table_matrix_write(&v, matrix, row, column);
  }
};

void y_based(GraphScreen* s, int i, bool deriv, const BcdReal& x, RowWriter& w) {
  GraphFuncTableEntry* e = graph_func_table(s) + i;
  CalcValue yv = {};
  if ((w.code = graph_eval_func_at(&x, &yv, s, e, kFirstElement))) return;
  BcdReal y = real_of(yv);
  if (!deriv) return w.put(i + 2, y);
  w.put(2 * i + 2, y);
  if (w.code) return;
  BcdReal xv = x;
  GscrTraceRecord rec = {};
  rec.x = &xv, rec.y = &y;
  if ((w.code = gscr_store_trace_xy(&rec, s, i, kFirstElement))) return;
  w.put(2 * i + 3, rec.slope1);
}

void param_or_polar(GraphScreen* s, int i, bool deriv, const BcdReal& t, RowWriter& w) {
  GraphFuncTableEntry* e = graph_func_table(s) + i;
  const bool param = e->type & kParamBit;
  CalcValue xv = {}, yv = {};
  if ((w.code = graph_eval_param_at(&t, &xv, &yv, s, e, kFirstElement))) return;
  BcdReal x = real_of(xv), y = real_of(yv), tv = t, r = {};
  uint8_t letter[kLetterValueSize] = {};
  var_get_letter_raw(kTokenR, letter);
  std::memcpy(r.bytes, letter, 12);
  GscrTraceRecord rec = {};
  rec.x = &x, rec.y = &y, rec.param = &tv, rec.r = &r;
  if (!param) {
    if (!deriv) return w.put(i + 2, r);
    w.put(3 * i + 2, r);
    if (!w.code && !(w.code = gscr_store_trace_polar(s, &rec, i, kFirstElement))) {
      w.put(3 * i + 3, rec.slope2);
      w.put(3 * i + 4, rec.slope1);
    }
    return;
  }
  if (!deriv) {
    w.put(2 * i + 2, x);
    return w.put(2 * i + 3, y);
  }
  w.put(5 * i + 2, x);
  w.put(5 * i + 3, y);
  if (!w.code && !(w.code = gscr_store_trace_param(s, &rec, i, kFirstElement))) {
    w.put(5 * i + 4, rec.slope2);
    w.put(5 * i + 5, rec.slope3);
    w.put(5 * i + 6, rec.slope1);
  }
}
}  // namespace

int trace_table_row_write(GraphScreen* s, const BcdReal* value, uint32_t row) {
  if (kern_ready_word != 1) sbar_busy_show();
  RowWriter w{s->table_matrix, row};
  w.put(1, *value);
  const bool deriv = s->arrangement & kDerivativeBit;
  const GraphFuncTableEntry* table = graph_func_table(s);
  for (int i = 0; table && !w.code && table[i].style != 0; ++i) {
    const uint32_t type = table[i].type;
    if (type & kYBased)
      y_based(s, i, deriv, *value, w);
    else if (type & kParamOrPolar)
      param_or_polar(s, i, deriv, *value, w);
  }
  if (w.code) gscr_discard_graph_table();
  return w.code;
}

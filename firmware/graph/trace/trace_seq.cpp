// The trace of graphs drawn from a table of values (the sequences of the
// Recursion application among them): the cursor runs over the table's
// rows one at a time.
#include <cstring>

#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/graph/trace/trace_loop.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"

namespace {
using namespace plot_real;
constexpr uint32_t kSequenceType = 2308;

bool sequence(const TraceLoop* l) { return trace_entry(l)->type == kSequenceType; }

int locate(TraceLoop* l) {
  CalcValue x = {}, y = {};
  const int code = graph_table_point(l->s, l->index, static_cast<uint32_t>(l->n), &x, &y);
  if (code) return code;
  std::memcpy(l->x.bytes, x.b, 12);
  std::memcpy(l->y.bytes, y.b, 12);
  trace_place(l);
  if (!sequence(l) && (trace_entry(l)->type & 0x10))
    gscr_table_point_values(static_cast<uint32_t>(l->n), l->index, l->s, &l->rec);
  return 0;
}

int store(TraceLoop*) { return 0; }

int settle(TraceLoop* l) {
  if (const int code = locate(l)) {
    gscr_trace_fail(code);
    return GLOOP_ERROR;
  }
  return kTraceGoOn;
}

int start(TraceLoop* l) {
  const GraphFuncTableEntry* e = trace_entry(l);
  l->rec.kind = sequence(l) ? static_cast<uint8_t>(GREAD_TERM_A + (e->number - 1) % 3) : static_cast<uint8_t>(GREAD_XY);
  if (!l->started) l->n = 1;
  if (l->n > static_cast<int32_t>(e->rows)) l->n = static_cast<int32_t>(e->rows);
  if (l->n < 1) l->n = 1;
  return settle(l);
}

int move(TraceLoop* l, uint32_t key, int) {
  const int32_t rows = static_cast<int32_t>(trace_entry(l)->rows);
  if (key == KEY_LEFT && l->n > 1) --l->n;
  if (key == KEY_RIGHT && l->n < rows) ++l->n;
  return settle(l);
}

// The input gives the table row found for the typed n, as the code of an
// error-kind marker.
int jump(TraceLoop* l, const BcdReal& value) {
  l->n = value.bytes[1] | value.bytes[2] << 8;
  return settle(l);
}

int exe(TraceLoop* l) {
  if (kern_is_current_app("@ROVUV") || kern_is_current_app("@PROG")) return GLOOP_PLOTTED;
  if (kern_is_current_app("@RECUR")) return kTraceGoOn;
  return trace_keep_point(l);
}

const TraceMover kSeqMover = {0x800, start, move, locate, store, jump, exe};
}  // namespace

int gscr_trace_seq(GraphScreen* s, int* index, int* sub, uint32_t command, GraphCursorDesc* desc, GscrTracePoint* p) {
  return trace_run(s, index, sub, command, desc, p, &kSeqMover);
}

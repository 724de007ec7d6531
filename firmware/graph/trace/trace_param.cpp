// The parametric and r= trace loop: the cursor steps by the window's T
// (theta) pitch, one to three steps a key.
#include <cstring>

#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/derivative/trace_store.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/gsolv/gsolv_answers.h"
#include "firmware/graph/trace/trace_loop.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/storage/letters/letters.h"

namespace {
using namespace plot_real;
constexpr uint8_t kTokenR = 0xCD;

bool polar(const TraceLoop* l) { return !(trace_entry(l)->type & 1); }

// Passing null for T asks gscr_param_clamp_t for the range alone.
R start_of(const TraceLoop* l) {
  R start, end;
  gscr_param_clamp_t(l->s, nullptr, &start, &end, l->index);
  return start;
}

int locate(TraceLoop* l) {
  CalcValue x = {}, y = {};
  const int code = graph_eval_param_at(&l->t, &x, &y, l->s, trace_entry(l), static_cast<uint16_t>(l->sub));
  if (code) return code;
  std::memcpy(l->x.bytes, x.b, 12);
  std::memcpy(l->y.bytes, y.b, 12);
  if (polar(l)) {
    uint8_t r[kLetterValueSize] = {};
    // The evaluation leaves r in this letter, so it is read only after graph_eval_param_at; read
    // earlier it would belong to the previous point.
    var_get_letter_raw(kTokenR, r);
    std::memcpy(l->r.bytes, r, 12);
  }
  trace_place(l);
  return 0;
}

int store(TraceLoop* l) {
  const uint16_t k = static_cast<uint16_t>(l->sub);
  return polar(l) ? gscr_store_trace_polar(l->s, &l->rec, l->index, k)
                  : gscr_store_trace_param(l->s, &l->rec, l->index, k);
}

// T clamped into the range, its step index, the point placed and stored.
int settle(TraceLoop* l) {
  R start, end;
  gscr_param_clamp_t(l->s, &l->t, &start, &end, l->index);
  int16_t n = 0;
  if (const int code = gscr_param_step_index(l->s, l->index, &l->t, &n)) return gscr_trace_fail(code);
  l->n = n;
  if (const int code = locate(l)) return gscr_trace_fail(code);
  if (const int code = store(l)) return gscr_trace_fail(code);
  return kTraceGoOn;
}

int start(TraceLoop* l) {
  l->rec.kind = polar(l) ? GREAD_POLAR : GREAD_PARAM;
  if (!l->started) l->t = l->point->t;
  // With fixed points the first one on the screen replaces the caller's T; if there is none, that
  // T stays.
  if (BcdReal to; !l->started && trace_points_only(l) && trace_offered_point(l, 0, &to)) l->t = to;
  return settle(l);
}

int move(TraceLoop* l, uint32_t key, int step) {
  if (trace_points_only(l)) {
    if (!trace_offered_point(l, key == KEY_RIGHT ? 1 : -1, &l->t)) return kTraceGoOn;
    return settle(l);
  }
  // A third of the pixel step, at least 1: steps 1, 6 and 9 give 1, 2 and 3.
  const int s = step / 3 < 1 ? 1 : step / 3;
  const R pitch = l->s->plot_window.tpitch;
  // The grid value nearest to T, which itself may lie between two grid values after a typed value.
  // If tn is already ahead in the key's direction, n stays and the cursor lands on tn. With start
  // 0, pitch 1 and T 2.6, n is 3: RIGHT goes to 3, LEFT to 2.
  const R tn = op(start_of(l), kAdd, op(integer(l->n), kMul, pitch));
  const bool right = key == KEY_RIGHT;
  const bool negative = holds(pitch, kLess, zero());
  const bool own = trace_entry(l)->type & GFT_DOMAIN;
  const bool le = holds(tn, kLess, l->t) || holds(tn, kEqual, l->t);
  const bool ge = holds(tn, kGreater, l->t) || holds(tn, kEqual, l->t);
  int32_t n = l->n;
  if (!negative) {
    // With a negative pitch RIGHT still counts n up, so T falls; if the graph has its own range,
    // RIGHT counts n down and T rises.
    if (right && le) n += s;
    if (!right && ge) n -= s;
  } else if (!own) {
    if (right && ge) n += s;
    if (!right && le) n -= s;
  } else {
    if (right && le) n -= s;
    if (!right && ge) n += s;
  }
  // Built from the start instead of added to T, so rounding does not pile up and an odd T returns
  // to the grid. settle clamps a value past the end.
  l->t = op(start_of(l), kAdd, op(integer(n), kMul, pitch));
  return settle(l);
}

int jump(TraceLoop* l, const BcdReal& value) {
  // Here the typed value is a level to solve for, not a T; T becomes the first answer found.
  if (l->command == KEY_GSOLVE_X_CAL) {
    if (const int r = trace_answers_again(l, value, &l->t)) return r;
    return settle(l);
  }
  l->t = value;
  return settle(l);
}

int exe(TraceLoop* l) { return trace_exe_common(l, false, true); }

// Positional, so the order must match TraceMover. locate and store, like start and exe, have the
// same signature, and swapping them would still compile.
const TraceMover kParamMover = {0x400, start, move, locate, store, jump, exe};
}  // namespace

int gscr_trace_param(GraphScreen* s, int* index, int* sub, uint32_t command, GraphCursorDesc* desc, GscrTracePoint* p) {
  return trace_run(s, index, sub, command, desc, p, &kParamMover);
}

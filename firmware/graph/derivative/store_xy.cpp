// The trace point of a Y= or X= graph into X and Y, with dY/dX: the
// evaluator's own d/dx( for a plain Y= function, else central differences.
#include <cstring>

#include "firmware/expr/token/tok_cursor_stored.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/derivative/trace_store.h"
#include "firmware/graph/derivative/trace_store_internal.h"
#include "firmware/graph/eval/graph_eval.h"
#include "registry/error_codes.h"

namespace {
using namespace plot_real;
constexpr uint32_t kNotPlain = 0x200 | GFT_BUILTIN | GFT_LIST | GFT_DOMAIN | GFT_SUBST;
constexpr uint8_t kDerivLead = 0x7F, kDerivToken = 0x26;
constexpr size_t kMaxText = 256;

// d/dx( put before the expression and evaluated at x: 0 with the slope (an
// error value when undefined there), or the evaluation's stopping code.
int evaluator_slope(const GraphFuncTableEntry* e, const BcdReal& x, BcdReal* slope) {
  const uint8_t* text = graph_entry_text(e);
  if (!text) return ERR_SYNTAX;
  const size_t n = tok_stored_length(text);
  if (n > kMaxText) return ERR_SYNTAX;
  uint8_t wrapped[kMaxText + 3] = {kDerivLead, kDerivToken};
  std::memcpy(wrapped + 2, text, n + 1);
  trace_store_letter('X', x);
  CalcValue v = {};
  const int code = graph_eval_expr(&v, wrapped, kGraphCtxX);
  if (code) return code;
  std::memcpy(slope->bytes, v.b, 12);
  return 0;
}

// The graph's other coordinate at v (0, or a stopping code; *out may be an
// error value).
int other_at(GraphScreen* s, GraphFuncTableEntry* e, const R& v, uint16_t element, R* out) {
  CalcValue r = {};
  const int code = graph_eval_func_at(&v, &r, s, e, element);
  std::memcpy(out->bytes, r.b, 12);
  return code;
}

int numerical_slope(GraphScreen* s, int index, GraphFuncTableEntry* e, const R& x, const R& y, uint16_t element,
                    R* slope) {
  const bool of_y = (e->type & 0x300) == 0x200;
  const R v = of_y ? y : x;
  const R h = gscr_deriv_step(&v, gscr_deriv_mode(s, index));
  if (is_error(h)) return h.bytes[1];
  R f1, f2;
  if (const int code = other_at(s, e, op(v, kAdd, h), element, &f1)) return code;
  if (is_error(f1)) return f1.bytes[1];
  if (const int code = other_at(s, e, op(v, kSub, h), element, &f2)) return code;
  if (is_error(f2)) return f2.bytes[1];
  const R d = op(f1, kSub, f2), two_h = op(h, kMul, integer(2));
  *slope = of_y ? op(two_h, kDiv, d) : op(d, kDiv, two_h);
  return 0;
}
}  // namespace

int gscr_store_trace_xy(GscrTraceRecord* t, GraphScreen* s, int index, uint16_t element) {
  GraphFuncTableEntry* e = graph_func_table(s) + index;
  const R x = *t->x, y = *t->y;
  int code = 0;
  if (is_error(x) || is_error(y)) {
    code = is_error(x) ? x.bytes[1] : y.bytes[1];
  } else {
    code = ERR_SYNTAX;
    if ((e->type & 0x100) && !(e->type & kNotPlain)) code = evaluator_slope(e, x, &t->slope1);
    if (code == ERR_SYNTAX) code = numerical_slope(s, index, e, x, y, element, &t->slope1);
  }
  int result = 0;
  if (code) result = trace_slope_error(&t->slope1, code);
  trace_store_letter('X', x);
  trace_store_letter('Y', y);
  return result;
}

// The point evaluators: one table entry at one value of its variable.
#include <cstring>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/token/tok_text_copy.h"
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/eval/graph_list_element.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/number/poll/num_poll.h"
#include "firmware/storage/letters/letters.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kTokenTheta = 0xCE, kTokenR = 0xCD;

CalcValue value_of(const BcdReal& r) {
  CalcValue v = {};
  std::memcpy(v.b, r.bytes, 12);
  return v;
}

// Stores a value into a letter unless it is undefined.
void store(uint8_t letter, const CalcValue& v) {
  if (!val_is_error(v.b)) var_set_letter(letter, v.b);
}

int fail(CalcValue* result, int code) {
  val_set_error(result->b, static_cast<uint8_t>(code));
  return code;
}

// A built-in evaluator, after a poll of the break key: 0, or 1 after a break.
int builtin(const BcdReal* value, CalcValue* result, GraphScreen* screen, GraphFuncTableEntry* entry) {
  expr_arm_breaks();
  if (num_poll_break()) return fail(result, ERR_BREAK);
  const GraphBuiltinEval f = graph_builtin_evaluator(entry->expression);
  if (!f) return fail(result, ERR_SYNTAX);
  f(value, result, screen, entry);
  return 0;
}

// One part of an entry's expression with the context, list element k
// picked when the expression yields a list; *elements gets the list's
// count (0 for a plain value).
int eval_part(const uint8_t* text, uint16_t context, const GraphFuncTableEntry* entry, uint16_t k, CalcValue* result,
              uint32_t* elements) {
  *elements = 0;
  if (!(entry->type & GFT_LIST)) return graph_eval_expr(result, text, context);
  graph_list_element_set(k);
  CalcValue v = {};
  const int code = graph_eval_expr(&v, text, context | kGraphCtxList);
  if (code) {
    *result = v;
    return code;
  }
  *elements = graph_list_element(result, k, &v);
  return 0;
}

// Substitution value k into the entry's letter: 0 or a stopping code.
int substitute(const uint8_t* text, const GraphFuncTableEntry* entry, uint16_t k, CalcValue* result) {
  const uint8_t* p = text;
  uint32_t n = 0;
  // Behind the expression and its ',', then past "[A=".
  if (const int e = graph_scan_func_expr(&n, &p)) return fail(result, e);
  if (p[0] != '[' || p[1] == 0 || p[2] != '=') return fail(result, ERR_SYNTAX);
  p += 3;
  for (uint16_t i = 1; i < k; ++i) {
    if (*p == 0) return fail(result, ERR_SYNTAX);
    if (const int e = graph_scan_func_expr(&n, &p)) return fail(result, e);
  }
  CalcValue v = {};
  const int code = graph_eval_expr(&v, p, kGraphCtxElement);
  if (code) {
    *result = v;
    return code;
  }
  store(static_cast<uint8_t>(entry->cell_tail >> 8), v);
  return 0;
}

int func_at(const BcdReal* value, CalcValue* result, GraphScreen* screen, GraphFuncTableEntry* entry, uint16_t k,
            bool substitution) {
  // An inverse (a function of Y with bit 0x02) evaluates its function of X
  // at the value: the result is the point's X.
  const bool inverse = (entry->type & 0x202) == 0x202;
  const bool of_x = (entry->type & 0x100) || inverse;
  const uint16_t context = of_x ? kGraphCtxX : kGraphCtxY;
  store(of_x ? 'X' : 'Y', value_of(*value));
  int code = 0;
  if (entry->type & GFT_BUILTIN) {
    code = builtin(value, result, screen, entry);
    if (code) return code;
  } else {
    // One copy for every part read (an evaluation may move the stored text).
    const TokTextCopy copy(graph_entry_text(entry));
    const uint8_t* text = copy.text();
    if (!text) return fail(result, ERR_SYNTAX);
    uint32_t elements = 0;
    if (substitution && (entry->type & GFT_SUBST) && !(entry->type & GFT_LIST)) {
      code = substitute(text, entry, k, result);
      if (!code) code = graph_eval_expr(result, text, context);
    } else {
      code = eval_part(text, context, entry, k, result, &elements);
    }
    if (code) return fail(result, code);
  }
  if (inverse) {
    store('Y', value_of(*value));
    store('X', *result);
    return 0;
  }
  store(of_x ? 'Y' : 'X', *result);
  return 0;
}

int param_at(const BcdReal* t, CalcValue* x, CalcValue* y, GraphScreen* screen, GraphFuncTableEntry* entry, uint16_t k,
             bool substitution) {
  const bool polar = (entry->type & 0x403) == 0x402;
  store(polar ? kTokenTheta : 'T', value_of(*t));
  if (entry->type & GFT_BUILTIN) {
    const int code = builtin(t, x, screen, entry);
    if (code) return fail(y, code);
    *y = *x;
    if (!val_is_error(x->b)) {
      // A parametric evaluator gives X and Y as the two reals of one value.
      std::memset(y->b, 0, sizeof y->b);
      std::memcpy(y->b, x->b + 12, 12);
      std::memset(x->b + 12, 0, 12);
    }
  } else {
    // One copy for both parts: evaluating the X part may move the stored text.
    const TokTextCopy copy(graph_entry_text(entry));
    const uint8_t* text = copy.text();
    if (!text) return fail(x, ERR_SYNTAX), fail(y, ERR_SYNTAX);
    uint32_t nx = 0, ny = 0;
    if (substitution && (entry->type & GFT_SUBST) && !(entry->type & GFT_LIST)) {
      if (const int code = substitute(text, entry, k, x)) return fail(y, code);
    }
    if (polar) {
      CalcValue r = {};
      const int code = eval_part(text, kGraphCtxPolar, entry, k, &r, &nx);
      if (code) return fail(x, code), fail(y, code);
      store(kTokenR, r);
      BcdReal rx, ry, rr;
      std::memcpy(rr.bytes, r.b, 12);
      graph_polar_to_xy(&rr, t, screen->arrangement & 0x03, &rx, &ry);
      *x = value_of(rx);
      *y = value_of(ry);
      if (val_is_error(r.b)) *x = r, *y = r;
    } else {
      int code = eval_part(text, kGraphCtxParamX, entry, k, x, &nx);
      if (code) return fail(y, code);
      code = eval_part(graph_func_second_part(text), kGraphCtxParamY, entry, k, y, &ny);
      if (code) return fail(x, code);
      if (nx && ny && nx != ny) return fail(x, ERR_DIMENSION), fail(y, ERR_DIMENSION);
    }
  }
  store('X', *x);
  store('Y', *y);
  return 0;
}
}  // namespace

int graph_eval_func_at(const BcdReal* value, CalcValue* result, GraphScreen* screen, GraphFuncTableEntry* entry,
                       uint16_t element) {
  return func_at(value, result, screen, entry, element, true);
}

int graph_eval_func_at_plain(const BcdReal* value, CalcValue* result, GraphScreen* screen, GraphFuncTableEntry* entry,
                             uint16_t element) {
  return func_at(value, result, screen, entry, element, false);
}

int graph_eval_param_at(const BcdReal* t, CalcValue* x, CalcValue* y, GraphScreen* screen, GraphFuncTableEntry* entry,
                        uint16_t element) {
  return param_at(t, x, y, screen, entry, element, true);
}

int graph_eval_param_at_plain(const BcdReal* t, CalcValue* x, CalcValue* y, GraphScreen* screen,
                              GraphFuncTableEntry* entry, uint16_t element) {
  return param_at(t, x, y, screen, entry, element, false);
}

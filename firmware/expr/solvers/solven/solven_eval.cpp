// Evaluating the expression at a point and mapping what comes back; the
// debug trace; the final sort.
#include <cstring>

#include "firmware/expr/core/expr_core.h"
#include "firmware/expr/solvers/solve/solve.h"
#include "firmware/expr/solvers/solven/solven.h"
#include "firmware/expr/solvers/solven/solven_num.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/stored/num_underflow.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/storage/letters/letters.h"
#include "host/core/host_diagnostics.h"

uint32_t g_solven_scan_evals = 0;
uint32_t g_solven_refine_evals = 0;

namespace {
constexpr uint32_t kScalarPlain = EXPR_KIND_SCALAR | EXPR_KIND_PLAIN;
constexpr uint16_t kOverflow = 15;
}  // namespace

SnVal sn_num(const char* text) {
  SnVal v;
  num_parse_text(text, &v);
  return v;
}

SnVal sn_int(int32_t n) {
  SnVal v;
  bcd_from_int32(n, &v);
  return v;
}

SnVal sn_undefined() {
  SnVal v = {};
  v.bytes[0] = kBcdTagUndefined << 4;
  return v;
}

SnVal sn_plus_infinity() {
  BcdExt e = {};
  bcd_set_plus_inf(&e);
  SnVal v;
  bcd_pack(&e, &v);
  return v;
}

uint16_t sn_error_code(const SnVal& a) { return sn_is_error(a) ? num_work_error_code(&a) : 0; }

namespace {
// The prepared equation at the X stored: 0 with its real part in *x, or
// the evaluation's code.
uint16_t eval_text(BcdWork* x, const uint8_t* text) {
  const uint8_t saved_exact = g_setup_record[SETUP_EXACT_RESULTS];
  g_setup_record[SETUP_EXACT_RESULTS] = 0;
  ParserState state;
  expr_state_init(&state);
  TokCursor cursor = tok_cursor_own(text);
  Token token = {1, 0, 0};
  tok_next(&cursor, &token);
  TupleValue value = {};
  const int ok = expr_eval_core(&cursor, &token, &value, &state, kScalarPlain);
  g_setup_record[SETUP_EXACT_RESULTS] = saved_exact;
  BcdReal real;
  std::memcpy(real.bytes, value.b, sizeof real.bytes);
  if (!ok || num_is_error_value(&real)) return real.bytes[1] ? real.bytes[1] : 2;
  real.bytes[0] &= 0x7F;
  num_to_work(&real, x);
  return 0;
}
}  // namespace

uint16_t solven_eval_raw(BcdWork* x, uint8_t var, const uint8_t* text) {
  BcdReal stored;
  num_from_work(x, &stored);
  if (!num_is_error_value(&stored)) {
    uint8_t value[kLetterValueSize] = {};
    std::memcpy(value, stored.bytes, sizeof stored.bytes);
    var_store_letter(var == 0x90 ? 0x58 : var, value);
  }
  const uint32_t lost = num_underflow_count();
  const uint16_t code = eval_text(x, text);
  // A 0 that a result too small to store left behind ((X-1)e^X at -300:
  // e^X is stored as 0) is no root, and a far tail of such 0s would list
  // as many. Only a 0 met with such a loss is looked at again: evaluated
  // with the small results kept, it is not 0 unless the expression's own
  // 0 stands (X-1 at 1 times anything), and the value kept keeps f's
  // sign there, so the scan sees no sign change where there is none.
  if (code == 0 && bcd_is_zero(x) == 1 && num_underflow_count() != lost) {
    BcdWork kept;
    num_underflow_keep(true);
    const uint16_t again = eval_text(&kept, text);
    num_underflow_keep(false);
    if (again == 0 && bcd_is_zero(&kept) != 1) *x = kept;
  }
  return code;
}

namespace {
uint16_t mapped(BcdWork* x, const SolveNArgs* args) {
  const uint16_t code = args->eval ? args->eval(x, args->context) : solven_eval_raw(x, args->var, args->text);
  if (code == kOverflow)
    *x = sn_plus_infinity();
  else if (code && solve_error_tolerated(code))
    *x = sn_undefined();
  else if (code)
    num_work_set_error(x, code);
  return code;
}
}  // namespace

uint16_t solven_eval(BcdWork* x, const SolveNArgs* args) {
  ++g_solven_scan_evals;
  return mapped(x, args);
}

uint16_t solven_eval_traced(BcdWork* x, const SolveNArgs* args) {
  ++g_solven_refine_evals;
  solven_trace("*");
  return mapped(x, args);
}

void solven_sort_roots(SolveNRoots* roots) {
  for (uint32_t i = 1; i < roots->count; ++i) {
    const SnVal v = roots->v[i];
    uint32_t j = i;
    for (; j > 0 && sn_less(v, roots->v[j - 1]); --j) roots->v[j] = roots->v[j - 1];
    roots->v[j] = v;
  }
}

void solven_trace(const char* text) { host_debug_print(text); }

void solven_trace_value(const BcdWork* value) {
  if (!sn_finite(*value)) return solven_trace("undefined");
  BcdReal real;
  num_from_work(value, &real);
  char text[64] = {};
  val_to_text_plain(&real, text);
  solven_trace(text);
}

// Prefix functions by token, ordinary and base-n.
#include <cstring>

#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/dispatch/ev_rule.h"
#include "firmware/number/setup/setup_bytes.h"
#include "firmware/number/tuple/tuple_ops.h"
#include "firmware/number/typed/typed.h"

namespace {

// The wrappers bring functions with different argument lists to one pointer type; this one drops
// the angle unit.
#define WITH_MODE(fn) [](const CalcValue* x, CalcValue* r, int, int m) { fn(x, r, m); }
#define WITH_UNIT(fn) [](const CalcValue* x, CalcValue* r, int u, int m) { fn(x, r, u, m); }
// Unlike the macro of this name beside the binary table, this one passes the angle unit on, so
// each tuple function used in the table must accept it.
#define TUPLE(fn) [](const TupleValue* x, TupleValue* r, int u, int) { fn(x, r, u); }
#define PLAIN(fn) [](const CalcValue* x, CalcValue* r, int, int) { fn(x, r); }
// The normal probabilities work in place on the argument, then the record
// is copied.
#define IN_PLACE(fn) \
  [](const CalcValue* x, CalcValue* r, int, int) { \
    CalcValue slot = *x;                          \
    fn(&slot);                                    \
    *r = slot;                                    \
  }

struct PrefixToken {
  uint16_t token;  // one byte, or 0x7Fnn
  EvUnary entry;
};

// Rows are compared in order and the first match runs. The tokens 0x87 and 0xB7 share one
// negation. Of the two-byte tokens only 0x7FB3 has a tuple form; the others give error 2 for a
// tuple argument.
const PrefixToken kPrefix[] = {
    {0x86, {WITH_MODE(val_sqrt), TUPLE(tuple_sqrt)}},   {0x96, {WITH_MODE(val_cbrt), TUPLE(tuple_cbrt)}},
    {0xA5, {WITH_MODE(val_exp), TUPLE(tuple_exp)}},    {0xB5, {WITH_MODE(val_pow10), TUPLE(tuple_pow10)}},
    {0x85, {WITH_MODE(val_ln), TUPLE(tuple_ln)}},     {0x95, {WITH_MODE(val_log), TUPLE(tuple_log)}},
    {0x81, {WITH_UNIT(val_sin), TUPLE(tuple_sin)}},    {0x82, {WITH_UNIT(val_cos), TUPLE(tuple_cos)}},
    {0x83, {WITH_UNIT(val_tan), TUPLE(tuple_tan)}},    {0x91, {WITH_UNIT(val_asin), TUPLE(tuple_asin)}},
    {0x92, {WITH_UNIT(val_acos), TUPLE(tuple_acos)}},   {0x93, {WITH_UNIT(val_atan), TUPLE(tuple_atan)}},
    {0xA1, {WITH_MODE(val_sinh), TUPLE(tuple_sinh)}},   {0xA2, {WITH_MODE(val_cosh), TUPLE(tuple_cosh)}},
    {0xA3, {WITH_MODE(val_tanh), TUPLE(tuple_tanh)}},   {0xB1, {WITH_MODE(val_asinh), TUPLE(tuple_asinh)}},
    {0xB2, {WITH_MODE(val_acosh), TUPLE(tuple_acosh)}},  {0xB3, {WITH_MODE(val_atanh), TUPLE(tuple_atanh)}},
    {0x97, {WITH_MODE(val_abs), TUPLE(tuple_abs)}},    {0xA6, {WITH_MODE(val_int), TUPLE(tuple_int)}},
    {0xB6, {WITH_MODE(val_frac), TUPLE(tuple_frac)}},   {0xDE, {WITH_MODE(val_intg), TUPLE(tuple_intg)}},
    {0x87, {WITH_MODE(val_negate), TUPLE(tuple_negate)}}, {0xB7, {WITH_MODE(val_negate), TUPLE(tuple_negate)}},
    {0xA7, {PLAIN(val_bit_not), nullptr}},
    {0xFB, {IN_PLACE(val_prob_p), TUPLE(tuple_prob_p)}},  {0xFC, {IN_PLACE(val_prob_q), TUPLE(tuple_prob_q)}},
    {0xFD, {IN_PLACE(val_prob_r), TUPLE(tuple_prob_r)}},  {0xFE, {IN_PLACE(val_prob_t), TUPLE(tuple_prob_t)}},
    // Ordinary values only.
    {0x7F21, {PLAIN(val_det), nullptr}},       {0x7F22, {WITH_UNIT(val_arg), nullptr}},
    {0x7F23, {PLAIN(val_conj), nullptr}},      {0x7F24, {PLAIN(val_real_part), nullptr}},
    {0x7F25, {PLAIN(val_imag_part), nullptr}}, {0x7F41, {PLAIN(val_trn), nullptr}},
    {0x7F46, {PLAIN(val_dim), nullptr}},       {0x7F48, {PLAIN(val_identity), nullptr}},
    {0x7F4C, {PLAIN(val_sum), nullptr}},       {0x7F4D, {PLAIN(val_prod), nullptr}},
    {0x7F4E, {PLAIN(val_percent), nullptr}},   {0x7F4F, {PLAIN(val_cuml), nullptr}},
    {0x7F55, {PLAIN(val_ref), nullptr}},       {0x7F56, {PLAIN(val_rref), nullptr}},
    {0x7FB3, {PLAIN(val_not), TUPLE(tuple_not)}},
};

// Base-n negation: a checked operand, the negation, the range check.
void base_n_negate(const TupleValue* x, TupleValue* r, int base_n, int mode) {
  // The count is tested here because this path does not go through ev_run, which makes that test
  // for the table's functions.
  if (x->b[kTupleCountByte] != 0) return ev_set_error(r, 2);
  CalcValue checked, negated = {};
  // The operand is checked before its sign changes: in binary mode 32768 is error 75 already,
  // although -32768 would fit. The other way round, -32768 passes, and its negation 32768 fails in
  // the second check.
  val_int_operand(reinterpret_cast<const CalcValue*>(x->b), &checked, base_n);
  val_negate(&checked, &negated, mode);
  val_int_range_check(&negated, &negated, base_n);
  // r is written only now, after the last read of x, so both may be the same record.
  std::memcpy(r->b, negated.b, 24);
  r->b[kTupleCountByte] = 0;
}

}  // namespace

int val_func_by_token(const TupleValue* argument, const uint8_t* token, TupleValue* result, int angle_unit,
                      int complex_mode) {
  const uint16_t code = token[0] == 0x7F ? uint16_t(0x7F00 | token[1]) : token[0];
  if (const uint8_t base_n = g_setup_record[SETUP_BASE_MODE]) {
    // Negation leaves the table's path in base-n mode because the table row has neither an operand
    // check nor a range check.
    if (code == 0x87 || code == 0xB7) {
      base_n_negate(argument, result, base_n, complex_mode);
      return ev_ok(result);
    }
    // Only 0xA7 goes on to the table in base-n mode, with its operand not checked here. Any other
    // token, even one the table holds such as 0x86, is treated as unknown.
    if (code != 0xA7) {
      ev_set_error(result, 8);
      return 0;
    }
  }
  for (const PrefixToken& t : kPrefix) {
    if (t.token != code) continue;
    ev_run(t.entry, argument, result, angle_unit, complex_mode);
    return ev_ok(result);
  }
  // Reached only when no row matched; an error from the operation itself returns from inside the
  // loop.
  ev_set_error(result, 8);
  return 0;
}

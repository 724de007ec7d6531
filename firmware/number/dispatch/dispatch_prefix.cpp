// Prefix functions by token, ordinary and base-n.
#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/dispatch/ev_rule.h"
#include "firmware/number/typed/typed.h"

namespace {

#define WITH_MODE(fn) [](const CalcValue* x, CalcValue* r, int, int m) { fn(x, r, m); }
#define WITH_UNIT(fn) [](const CalcValue* x, CalcValue* r, int u, int m) { fn(x, r, u, m); }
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

const PrefixToken kPrefix[] = {
    {0x86, {WITH_MODE(val_sqrt), nullptr}},   {0x96, {WITH_MODE(val_cbrt), nullptr}},
    {0xA5, {WITH_MODE(val_exp), nullptr}},    {0xB5, {WITH_MODE(val_pow10), nullptr}},
    {0x85, {WITH_MODE(val_ln), nullptr}},     {0x95, {WITH_MODE(val_log), nullptr}},
    {0x81, {WITH_UNIT(val_sin), nullptr}},    {0x82, {WITH_UNIT(val_cos), nullptr}},
    {0x83, {WITH_UNIT(val_tan), nullptr}},    {0x91, {WITH_UNIT(val_asin), nullptr}},
    {0x92, {WITH_UNIT(val_acos), nullptr}},   {0x93, {WITH_UNIT(val_atan), nullptr}},
    {0xA1, {WITH_MODE(val_sinh), nullptr}},   {0xA2, {WITH_MODE(val_cosh), nullptr}},
    {0xA3, {WITH_MODE(val_tanh), nullptr}},   {0xB1, {WITH_MODE(val_asinh), nullptr}},
    {0xB2, {WITH_MODE(val_acosh), nullptr}},  {0xB3, {WITH_MODE(val_atanh), nullptr}},
    {0x97, {WITH_MODE(val_abs), nullptr}},    {0xA6, {WITH_MODE(val_int), nullptr}},
    {0xB6, {WITH_MODE(val_frac), nullptr}},   {0xDE, {WITH_MODE(val_intg), nullptr}},
    {0x87, {WITH_MODE(val_negate), nullptr}}, {0xB7, {WITH_MODE(val_negate), nullptr}},
    {0xA7, {PLAIN(val_bit_not), nullptr}},
    {0xFB, {IN_PLACE(val_prob_p), nullptr}},  {0xFC, {IN_PLACE(val_prob_q), nullptr}},
    {0xFD, {IN_PLACE(val_prob_r), nullptr}},  {0xFE, {IN_PLACE(val_prob_t), nullptr}},
    // Ordinary values only.
    {0x7F21, {PLAIN(val_det), nullptr}},       {0x7F22, {WITH_UNIT(val_arg), nullptr}},
    {0x7F23, {PLAIN(val_conj), nullptr}},      {0x7F24, {PLAIN(val_real_part), nullptr}},
    {0x7F25, {PLAIN(val_imag_part), nullptr}}, {0x7F41, {PLAIN(val_trn), nullptr}},
    {0x7F46, {PLAIN(val_dim), nullptr}},       {0x7F48, {PLAIN(val_identity), nullptr}},
    {0x7F4C, {PLAIN(val_sum), nullptr}},       {0x7F4D, {PLAIN(val_prod), nullptr}},
    {0x7F4E, {PLAIN(val_percent), nullptr}},   {0x7F4F, {PLAIN(val_cuml), nullptr}},
    {0x7F55, {PLAIN(val_ref), nullptr}},       {0x7F56, {PLAIN(val_rref), nullptr}},
    {0x7FB3, {PLAIN(val_not), nullptr}},
};

// Base-n negation: a checked operand, the negation, the range check.
void base_n_negate(const TupleValue* x, TupleValue* r, int base_n, int mode) {
  if (x->b[kTupleCountByte] != 0) return ev_set_error(r, 2);
  CalcValue checked, negated = {};
  val_int_operand(reinterpret_cast<const CalcValue*>(x->b), &checked, base_n);
  val_negate(&checked, &negated, mode);
  val_int_range_check(&negated, &negated, base_n);
  std::memcpy(r->b, negated.b, 24);
  r->b[kTupleCountByte] = 0;
}

}  // namespace

int val_func_by_token(const TupleValue* argument, const uint8_t* token, TupleValue* result, int angle_unit,
                      int complex_mode) {
  const uint16_t code = token[0] == 0x7F ? uint16_t(0x7F00 | token[1]) : token[0];
  if (const uint8_t base_n = g_setup_record[kSetupBaseN]) {
    if (code == 0x87 || code == 0xB7) {
      base_n_negate(argument, result, base_n, complex_mode);
      return ev_ok(result);
    }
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
  ev_set_error(result, 8);
  return 0;
}

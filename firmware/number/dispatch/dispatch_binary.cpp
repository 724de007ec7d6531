// Binary operators by token, ordinary and base-n.
#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/dispatch/ev_rule.h"
#include "firmware/number/typed/typed.h"

namespace {

// Typed operations in one shape: those without a mode ignore it.
#define WITH_MODE(fn) [](const CalcValue* a, const CalcValue* b, CalcValue* r, int, int m) { fn(a, b, r, m); }
#define NO_MODE(fn) [](const CalcValue* a, const CalcValue* b, CalcValue* r, int, int) { fn(a, b, r); }

struct BinaryToken {
  uint16_t token;     // one byte, or 0x7Fnn
  bool base_n;        // accepted in base-n mode
  bool checked;       // base-n: checked operands and a range-checked result
  EvBinary entry;
};

const BinaryToken kBinary[] = {
    {0x89, true, true, {WITH_MODE(val_add), nullptr}},
    {0x99, true, true, {WITH_MODE(val_sub), nullptr}},
    {0xA9, true, true, {WITH_MODE(val_mul), nullptr}},
    {0xF8, true, true, {WITH_MODE(val_mul), nullptr}},
    {0xFA, true, true, {WITH_MODE(val_mul), nullptr}},
    {0xB9, true, true, {WITH_MODE(val_div), nullptr}},
    {0xA8, false, false, {WITH_MODE(val_pow), nullptr}},
    {0xB8, false, false, {WITH_MODE(val_xroot), nullptr}},
    {0x88, false, false, {NO_MODE(val_npr), nullptr}},
    {0x98, false, false, {NO_MODE(val_ncr), nullptr}},
    {0x3D, true, false, {NO_MODE(val_eq), nullptr}},
    {0x11, true, false, {NO_MODE(val_ne), nullptr}},
    {0x3C, true, false, {NO_MODE(val_lt), nullptr}},
    {0x3E, true, false, {NO_MODE(val_gt), nullptr}},
    {0x10, true, false, {NO_MODE(val_le), nullptr}},
    {0x12, true, false, {NO_MODE(val_ge), nullptr}},
    {0xBA, true, false, {NO_MODE(val_bit_and), nullptr}},
    {0xAA, true, false, {NO_MODE(val_bit_or), nullptr}},
    {0x9A, true, false, {NO_MODE(val_bit_xor), nullptr}},
    {0x8A, true, false, {NO_MODE(val_bit_xnor), nullptr}},
    {0x7F54, false, false, {[](const CalcValue* a, const CalcValue* b, CalcValue* r, int u, int) { val_polar(a, b, r, u); }, nullptr}},
    {0x7FB0, false, false, {NO_MODE(val_and), nullptr}},
    {0x7FB1, false, false, {NO_MODE(val_or), nullptr}},
    {0x7FB4, false, false, {NO_MODE(val_xor), nullptr}},
    {0x7FBC, false, false, {NO_MODE(val_int_div), nullptr}},
    {0x7FBD, false, false, {NO_MODE(val_rmdr), nullptr}},
};

// In base-n mode + and - use the internal forms (no exact-form building).
const EvBinary kAddInternal = {WITH_MODE(val_add_internal), nullptr};
const EvBinary kSubInternal = {WITH_MODE(val_sub_internal), nullptr};

}  // namespace

int val_binop_by_token(const TupleValue* left, const uint8_t* token, const TupleValue* right, TupleValue* result,
                       int angle_unit, int complex_mode) {
  const uint16_t code = token[0] == 0x7F ? uint16_t(0x7F00 | token[1]) : token[0];
  const uint8_t base_n = g_setup_record[kSetupBaseN];
  const BinaryToken* op = nullptr;
  for (const BinaryToken& t : kBinary)
    if (t.token == code) op = &t;
  if (!op || (base_n && !op->base_n)) {
    ev_set_error(result, 8);
    return 0;
  }
  if (base_n && op->checked) {
    TupleValue a, b;
    ev_int_operand(left, &a, base_n);
    ev_int_operand(right, &b, base_n);
    const EvBinary& e = code == 0x89 ? kAddInternal : code == 0x99 ? kSubInternal : op->entry;
    ev_run(e, &a, &b, result, angle_unit, complex_mode);
    ev_int_range_check(result, result, base_n);
    return ev_ok(result);
  }
  ev_run(op->entry, left, right, result, angle_unit, complex_mode);
  return ev_ok(result);
}

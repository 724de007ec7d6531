// Binary operators by token, ordinary and base-n.
#include <cstring>

#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/dispatch/ev_rule.h"
#include "firmware/number/setup/setup_bytes.h"
#include "firmware/number/tuple/tuple_ops.h"
#include "firmware/number/typed/typed.h"

namespace {

// Typed operations in one shape: those without a mode ignore it.
#define WITH_MODE(fn) [](const CalcValue* a, const CalcValue* b, CalcValue* r, int, int m) { fn(a, b, r, m); }
// Fits a tuple operation to the table's pointer type: the angle unit and the mode are accepted and
// dropped, as these tuple functions take only operands and result. The lambda captures nothing,
// which is what lets it become a plain function pointer.
#define TUPLE(fn) [](const TupleValue* a, const TupleValue* b, TupleValue* r, int, int) { fn(a, b, r); }
#define NO_MODE(fn) [](const CalcValue* a, const CalcValue* b, CalcValue* r, int, int) { fn(a, b, r); }

// One row of the table. An operator with base_n set but checked clear, such as the relations and
// the bit operations, runs in base-n mode on its operands as they come, with no range check here.
struct BinaryToken {
  uint16_t token;  // one byte, or 0x7Fnn
  bool base_n;     // accepted in base-n mode
  bool checked;    // base-n: checked operands and a range-checked result
  EvBinary entry;
};

// Three tokens, 0xA9, 0xF8 and 0xFA, run the same multiplication. A row with nullptr as its tuple
// form gives error 2 when the left operand is a tuple.
const BinaryToken kBinary[] = {
    {0x89, true, true, {WITH_MODE(val_add), TUPLE(tuple_add)}},
    {0x99, true, true, {WITH_MODE(val_sub), TUPLE(tuple_sub)}},
    {0xA9, true, true, {WITH_MODE(val_mul), TUPLE(tuple_mul)}},
    {0xF8, true, true, {WITH_MODE(val_mul), TUPLE(tuple_mul)}},
    {0xFA, true, true, {WITH_MODE(val_mul), TUPLE(tuple_mul)}},
    {0xB9, true, true, {WITH_MODE(val_div), TUPLE(tuple_div)}},
    {0xA8, false, false, {WITH_MODE(val_pow), TUPLE(tuple_pow)}},
    {0xB8, false, false, {WITH_MODE(val_xroot), TUPLE(tuple_xroot)}},
    {0x88, false, false, {NO_MODE(val_npr), TUPLE(tuple_npr)}},
    {0x98, false, false, {NO_MODE(val_ncr), TUPLE(tuple_ncr)}},
    {0x3D, true, false, {NO_MODE(val_eq), TUPLE(tuple_eq)}},
    {0x11, true, false, {NO_MODE(val_ne), TUPLE(tuple_ne)}},
    {0x3C, true, false, {NO_MODE(val_lt), TUPLE(tuple_lt)}},
    {0x3E, true, false, {NO_MODE(val_gt), TUPLE(tuple_gt)}},
    {0x10, true, false, {NO_MODE(val_le), TUPLE(tuple_le)}},
    {0x12, true, false, {NO_MODE(val_ge), TUPLE(tuple_ge)}},
    {0xBA, true, false, {NO_MODE(val_bit_and), nullptr}},
    {0xAA, true, false, {NO_MODE(val_bit_or), nullptr}},
    {0x9A, true, false, {NO_MODE(val_bit_xor), nullptr}},
    {0x8A, true, false, {NO_MODE(val_bit_xnor), nullptr}},
    {0x7F54,
     false,
     false,
     {[](const CalcValue* a, const CalcValue* b, CalcValue* r, int u, int) { val_polar(a, b, r, u); }, nullptr}},
    {0x7FB0, false, false, {NO_MODE(val_and), TUPLE(tuple_and)}},
    {0x7FB1, false, false, {NO_MODE(val_or), TUPLE(tuple_or)}},
    {0x7FB4, false, false, {NO_MODE(val_xor), TUPLE(tuple_xor)}},
    {0x7FBC, false, false, {NO_MODE(val_int_div), TUPLE(tuple_int_div)}},
    {0x7FBD, false, false, {NO_MODE(val_rmdr), TUPLE(tuple_rmdr)}},
};

// In base-n mode + and - use the internal forms (no exact-form building).
const EvBinary kAddInternal = {WITH_MODE(val_add_internal), TUPLE(tuple_add_internal)};
const EvBinary kSubInternal = {WITH_MODE(val_sub_internal), TUPLE(tuple_sub_internal)};

}  // namespace

int val_binop_by_token(const TupleValue* left, const uint8_t* token, const TupleValue* right, TupleValue* result,
                       int angle_unit, int complex_mode) {
  // The second byte is read only after a 0x7F lead, so a one-byte token needs nothing behind it.
  // The bytes 7F BC become 0x7FBC, the integer division row.
  const uint16_t code = token[0] == 0x7F ? uint16_t(0x7F00 | token[1]) : token[0];
  const uint8_t base_n = g_setup_record[SETUP_BASE_MODE];
  const BinaryToken* op = nullptr;
  // Codes are unique; the four arithmetic operators come first.
  for (const BinaryToken& t : kBinary)
    if (t.token == code) {
      op = &t;
      break;
    }
  // An operator that exists but is barred from base-n mode gives the same error as an unknown one:
  // 0xA8 gives 8 whenever the mode byte is nonzero.
  if (!op || (base_n && !op->base_n)) {
    ev_set_error(result, 8);
    return 0;
  }
  if (base_n && op->checked) {
    TupleValue a, b;
    // A failed operand does not stop the work here: its error value goes into the operation as an
    // operand. Both locals leave with count 0, so ev_run takes the typed form.
    ev_int_operand(left, &a, base_n);
    ev_int_operand(right, &b, base_n);
    const EvBinary& e = code == 0x89 ? kAddInternal : code == 0x99 ? kSubInternal : op->entry;
    ev_run(e, &a, &b, result, angle_unit, complex_mode);
    // In binary mode 32767 + 1 passes both operand checks, and the sum 32768 becomes error 75
    // here.
    ev_int_range_check(result, result, base_n);
    return ev_ok(result);
  }
  ev_run(op->entry, left, right, result, angle_unit, complex_mode);
  return ev_ok(result);
}

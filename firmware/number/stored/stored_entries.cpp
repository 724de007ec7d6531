// The code-selected entries: error operands first, load, one worker from
// the code tables, store once.
#include "firmware/number/stored/stored_codes.h"
#include "firmware/number/stored/stored_frame.h"
#include "firmware/number/work/num_work.h"
#include "registry/error_codes.h"

// F0 03 is error 3; F0 00 is not taken for an error, as a code of zero means none.
bool num_is_error_value(const BcdReal* x) { return (x->bytes[0] >> 4) == 0xF && x->bytes[1] != 0; }

namespace {

void load(const BcdReal* x, BcdWork* w, bool exact) {
  if (exact) num_to_work_exact(x, w);
  else num_to_work(x, w);
}

// Both operands are loaded into locals before the store, so result may be the same object as
// either; num_to_bits and num_from_bits rely on this.
BcdReal* binary(const BcdReal* first, const BcdReal* second, NumBinaryWorker run, bool exact, BcdReal* result) {
  if (num_stored_pass_error(result, first, second)) return result;
  BcdWork a, b;
  load(first, &a, exact);
  load(second, &b, exact);
  // The worker's return code is dropped, so a failure reaches the caller just through what the
  // worker leaves in a.
  if (run) run(&a, &b);
  else
    num_work_set_error(&a, ERR_MATH);
  num_from_work(&a, result);
  return result;
}

// The one-operand counterpart of binary; result may be x itself.
BcdReal* unary(const BcdReal* x, NumUnaryWorker run, bool exact, BcdReal* result) {
  if (num_stored_pass_error(result, x)) return result;
  BcdWork a;
  load(x, &a, exact);
  if (run) run(&a);
  else
    num_work_set_error(&a, ERR_MATH);
  num_from_work(&a, result);
  return result;
}

}  // namespace

BcdReal* num_binop(const BcdReal* first, const BcdReal* second, uint16_t code, BcdReal* result) {
  return binary(first, second, num_binop_worker(code), true, result);
}

BcdReal* num_binop_plain(const BcdReal* first, const BcdReal* second, uint16_t code, BcdReal* result) {
  return binary(first, second, num_binop_plain_worker(code), false, result);
}

BcdReal* num_pow_real_root(const BcdReal* first, const BcdReal* second, BcdReal* result) {
  return num_binop(first, second, 65, result);
}

BcdReal* num_func(uint16_t code, const BcdReal* x, BcdReal* result) {
  return unary(x, num_func_worker(code), false, result);
}

BcdReal* num_func_exact(uint16_t code, const BcdReal* x, BcdReal* result) {
  return unary(x, num_func_exact_worker(code), true, result);
}

// Loads plain even where exact results are wanted, since workers such as angle_tan look for an
// exact form after computing. An error operand is passed on before the code is looked up, so it
// wins over an unknown code.
BcdReal* num_func_angle(uint16_t code, const BcdReal* x, uint16_t unit, BcdReal* result) {
  if (num_stored_pass_error(result, x)) return result;
  BcdWork a;
  num_to_work(x, &a);
  if (NumAngleWorker run = num_func_angle_worker(code)) run(&a, unit);
  else
    num_work_set_error(&a, ERR_MATH);
  num_from_work(&a, result);
  return result;
}

// STAND-IN until the stored-value operation entries land: plain subtraction
// and division through the decimal kernel (rounded to 15 digits); every
// function, the trailing-digit tidy among them, leaves its value unchanged.
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/storage/sfile_util/num_plain_ops.h"

void num_binop_plain(int op, const BcdReal* first, const BcdReal* second, BcdReal* result) {
  BcdWork a, b;
  num_to_work(first, &a);
  num_to_work(second, &b);
  BcdExt x, y;
  bcd_unpack(&a, &x);
  bcd_unpack(&b, &y);
  if (op == kNumOpSubtract) bcd_sub(&x, &y);
  if (op == kNumOpDivide) bcd_div(&x, &y);
  bcd_round15(&x);
  bcd_pack(&x, &a);
  num_from_work(&a, result);
}

void num_func_exact(int, const BcdReal* source, BcdReal* result) { *result = *source; }

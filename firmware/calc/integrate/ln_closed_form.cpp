// The antiderivative of ln X, used instead of the walk for ln X.
#include "firmware/calc/calc_num.h"
#include "firmware/calc/integrate/integrate.h"

int calc_ln_antiderivative(const BcdReal* x, BcdReal* result) {
  const BcdReal zero{};
  const int sign = num_sign(x);
  if (sign == kNum3Equal) return *result = zero, 1;
  if (sign != kNum3FirstSmaller) {
    val_set_error(result->bytes, sign == kNum3FirstGreater ? 17 : 3);
    return 0;
  }
  BcdReal ln, less;
  const BcdReal one = calc_real_u32(1);
  if (!calc_fn(13, x, &ln) || !calc_op(&ln, &one, kOpSub, &less) || !calc_op(x, &less, kOpMul, result)) {
    val_set_error(result->bytes, 3);
    return 0;
  }
  return 1;
}

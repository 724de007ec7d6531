// Working values to and from unsigned 32-bit integers, through 2^31 (formed
// as 2147483647 + 1, the largest signed 32-bit integer plus one).
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_util.h"
#include "firmware/number/integer/num_integer.h"
#include "registry/error_codes.h"

namespace {

constexpr uint32_t kTopBit = 0x80000000u;

BcdWork two_to_31() {
  BcdWork c;
  bcd_from_int32(2147483647, &c);
  num_exact_add(&c, &num_exact_constants[kExact1]);
  return c;
}

}  // namespace

// Splits x into q * 2^31 + low, because each part then fits a signed conversion. For 3000000000, q
// is 1 and low is 852516352, and the top bit is added back at the end. out is written only on
// success.
uint16_t num_work_to_uint32(const BcdWork* x, uint32_t* out) {
  if (uint16_t code = num_work_error_code(x)) return code;
  if (num_work_sign_plain(x) == kNumCmpLess) return ERR_MATH;
  const BcdWork c = two_to_31();
  BcdWork q = exact_plain_copy(x);
  if (num_work_div(&q, &c) != 0 || num_work_int(&q) != 0) return ERR_MATH;
  // Only the quotients 0 and 1 fit in 32 bits; 2 means x is 2^32 or more.
  if (num_work_cmp_one(&q) == kNumCmpGreater) return ERR_MATH;
  BcdWork low = *x, qc = q;
  if (num_exact_mul(&qc, &c) != 0 || num_exact_sub(&low, &qc) != 0 || num_work_to_plain(&low) != 0 ||
      num_work_int(&low) != 0)
    return ERR_MATH;
  int32_t v = 0;
  if (uint16_t code = num_work_to_int32(&low, &v)) return code;
  *out = static_cast<uint32_t>(v) + (exact_is_zero(&q) ? 0 : kTopBit);
  return 0;
}

uint16_t num_work_from_uint32(BcdWork* value, uint32_t u) {
  // The low 31 bits always fit a non-negative int32_t. The top bit is added as a decimal 2^31, so
  // 2147483653 is formed as 5 + 2147483648.
  bcd_from_int32(static_cast<int32_t>(u & ~kTopBit), value);
  if (u & kTopBit) {
    const BcdWork c = two_to_31();
    num_exact_add(value, &c);
  }
  return 0;
}

#include "firmware/statgraph/model/sgraph_sine_phase.h"

#include <initializer_list>

#include "firmware/statcalc/regress/fine_linear.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "registry/error_codes.h"

namespace {
// 2 pi in three parts: the first two of eight digits, so that a whole
// number of turns of up to fifteen digits times either is exact in 23
// digits, and the next 23 digits. 6.2831853 + 7.1795864E-9 + ...
const BcdExt kTwoPiHigh = {{0x06, 0x28, 0x31, 0x85, 0x30, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10, 0, 0}};
const BcdExt kTwoPiMiddle = {{0x07, 0x17, 0x95, 0x86, 0x40, 0, 0, 0, 0, 0, 0, 0, 0x91, 0x09, 0, 0}};
const BcdExt kTwoPiLow = {{0x07, 0x69, 0x25, 0x28, 0x67, 0x66, 0x55, 0x90, 0x05, 0x76, 0x83, 0x94, 0x83, 0x09, 0, 0}};
// Eight digits of x times b's fifteen make an exact product.
constexpr int kSplitDigits = 8;
constexpr int kTurnDigits = 15;

BcdExt two_pi() { return fine::add(fine::add(kTwoPiHigh, kTwoPiMiddle), kTwoPiLow); }

// v less whole turns, near (-pi, pi]: false when the turns have more digits
// than the parts above keep exact.
bool less_turns(const BcdExt& v, BcdExt* out) {
  BcdExt turns = fine::div(v, two_pi());
  bcd_round_int(&turns);
  // fixed: the digits of turns the split of 2 pi keeps exact
  if (!fine::is_zero(turns) && bcd_exponent_of(bcd_exp_ptr(&turns)) >= kTurnDigits) return false;
  BcdExt r = fine::sub(v, fine::mul(turns, kTwoPiHigh));
  r = fine::sub(r, fine::mul(turns, kTwoPiMiddle));
  *out = fine::sub(r, fine::mul(turns, kTwoPiLow));
  return true;
}
}  // namespace

BcdReal sgraph_sine_phase(const BcdReal& b, const BcdReal& x, const BcdReal& c) {
  for (const BcdReal* v : {&b, &x, &c})
    if (reg::is_error(*v)) return *v;
  // x = high + low, each product with b exact; each taken down by its turns
  // before the sum.
  const BcdExt wide = fine::of_real(x);
  BcdExt high = wide;
  bcd_round_digits(&high, kSplitDigits + 1);
  const BcdExt low = fine::sub(wide, high), slope = fine::of_real(b);
  BcdExt parts[3], angle;
  if (!less_turns(fine::mul(slope, high), &parts[0]) || !less_turns(fine::mul(slope, low), &parts[1]) ||
      !less_turns(fine::of_real(c), &parts[2]) ||
      !less_turns(fine::add(fine::add(parts[0], parts[1]), parts[2]), &angle))
    return reg::error(ERR_OUT_OF_DOMAIN);
  return fine::to_real(angle);
}

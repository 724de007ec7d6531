// The greatest common divisor of two integers by Euclid's remainders. The
// user-level GCD and LCM poll the break key; reductions inside the arithmetic
// do not, so that no busy indicator runs during ordinary arithmetic.
#include <utility>

#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_util.h"
#include "firmware/number/poll/num_poll.h"
#include "registry/error_codes.h"

static NumExactPoll g_gcd_poll = num_poll_break;

void num_exact_set_poll(NumExactPoll poll) { g_gcd_poll = poll ? poll : num_poll_break; }

int num_exact_poll() { return g_gcd_poll(); }

uint16_t num_work_gcd(BcdWork* a, const BcdWork* b, int poll) {
  if (uint16_t code = num_work_error_code(a)) return code;
  if (uint16_t code = num_work_error_code(b)) {
    *a = *b;
    return code;
  }
  if (!num_work_is_integer(a) || !num_work_is_integer(b)) return num_work_set_error(a, ERR_MUST_BE_INTEGER);
  BcdWork big = *a, small = *b;
  num_work_abs(&big);
  num_work_abs(&small);
  if (bcd_compare(&big, &small) == kNumCmpLess) std::swap(big, small);
  while (!exact_is_zero(&small)) {
    if (poll && g_gcd_poll()) return num_work_set_error(a, ERR_BREAK);
    BcdWork r = big;
    if (uint16_t code = num_work_mod(&r, &small)) {
      *a = r;
      return code;
    }
    big = small;
    small = r;
  }
  *a = big;
  return 0;
}

uint16_t num_work_gcd_quiet(BcdWork* a, const BcdWork* b) { return num_work_gcd(a, b, 0); }

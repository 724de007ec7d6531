// Permutations and combinations by running products. Both loops end at the
// first overflow: valid operands (0 < r <= n < 1E10) pass 1E1000 within a
// few thousand steps. For unscreened operands the loops also stop when
// their counter is no longer above its end value or the running value
// reaches zero or stops being a number, and never run past kMaxSteps.
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/kernel/bcd_state.h"

namespace {

constexpr int kMaxSteps = 20000;

bool finite_nonzero(BcdExt* x) {
  return bcd_classify_ext(x) == kBcdClassFinite && bcd_zero_canon(x);
}

// x > v for a small integer v.
bool above(const BcdExt* x, long v) {
  BcdExt b;
  bcd_ext_from_int(&b, v);
  return bcd_compare_ext(x, &b) == 4;
}

void minus_one(BcdExt* x) {
  BcdExt m1 = bcd_const_one;
  bcd_negate(bcd_exp_ptr(&m1));
  bcd_add(x, &m1);
}

}  // namespace

void bcd_npr(BcdExt* n, const BcdExt* r) {
  BcdExt count;
  if (!bcd_factorial_step(r, &count)) return;  // r = 1: n itself
  BcdExt factor = *n;
  for (int step = 0; step < kMaxSteps && above(&count, 0) && finite_nonzero(n); ++step) {
    minus_one(&count);
    minus_one(&factor);
    bcd_mul(n, &factor);
  }
}

void bcd_ncr(BcdExt* n, const BcdExt* r) {
  // k = min(r, n - r), since nCr = nC(n - r).
  BcdExt k = *r, rest = *n, rc = *r;
  bcd_sub(&rest, &rc);
  if (bcd_compare_ext(&rest, &k) == 2) k = rest;
  if (!above(&k, 1)) return;  // k = 1: n itself
  BcdExt m = *n;
  bcd_div(n, &k);
  for (int step = 0; step < kMaxSteps && above(&k, 1) && finite_nonzero(n); ++step) {
    minus_one(&k);
    minus_one(&m);
    bcd_mul(n, &m);
    if (!finite_nonzero(n)) break;  // an overflow ends the loop at once
    bcd_div(n, &k);
  }
}

// The inverse error function: a rational first guess, then Newton steps;
// near +-1 it works from the area so that no difference close to 1 is formed.
#include "firmware/number/exact/exact_forms.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/work/num_work.h"
#include "firmware/statcalc/dist/dist_normal.h"
#include "firmware/statcalc/dist/normal/normal_consts.h"
#include "firmware/statcalc/dist/normal/normal_fine.h"
#include "firmware/statcalc/dist/special/fine_ops.h"

namespace {

struct InvErfCoefficients {
  BcdWork a[4], b[4], c[4], d[2];
};

const InvErfCoefficients& coefficients() {
  static const InvErfCoefficients k = [] {
    InvErfCoefficients c;
    const char* const a[] = {"0.886226899", "-1.645349621", "0.914624893", "-0.140543331"};
    const char* const b[] = {"-2.118377725", "1.442710462", "-0.329097515", "0.012229801"};
    const char* const cc[] = {"-1.970840454", "-1.624906493", "3.429567803", "1.641345311"};
    const char* const d[] = {"3.5438892", "1.6370678"};
    for (int i = 0; i < 4; ++i) {
      num_parse_text(a[i], &c.a[i]);
      num_parse_text(b[i], &c.b[i]);
      num_parse_text(cc[i], &c.c[i]);
    }
    for (int i = 0; i < 2; ++i) num_parse_text(d[i], &c.d[i]);
    return c;
  }();
  return k;
}

// ((k3 z + k2) z + k1) z + k0
BcdWork cubic(const BcdWork (&k)[4], const BcdWork& z) {
  BcdWork v = k[3];
  for (int i = 2; i >= 0; --i) {
    num_work_mul(&v, &z);
    num_work_add(&v, &k[i]);
  }
  return v;
}

// One Newton step on the 23-digit form: x -/+ (f(x) - goal) / ((2/sqrt pi)
// e^(-x^2)), f erf (kind 0, step down) or erfc (kind 1, step up). True when
// the step was below 1E-16 |x|.
bool newton_step(BcdExt* x, const BcdExt& goal, int kind) {
  static const BcdExt slope_factor = normal_fine(normal_consts().two_over_sqrt_pi);
  BcdExt f, g = goal;
  dist_erf_fine(*x, kind, &f);
  bcd_sub(&f, &g);
  BcdExt slope = *x;
  bcd_mul(&slope, x);
  bcd_negate(&slope.bytes[12]);
  bcd_exp(&slope);
  bcd_mul(&slope, &slope_factor);
  bcd_div(&f, &slope);
  const bool settled = fine::negligible(f, *x, 16);
  if (kind == 0) {
    bcd_sub(x, &f);
  } else {
    bcd_add(x, &f);
  }
  return settled;
}

// Newton until a step falls below 1E-16 |x|: two steps from the first guess
// left 1E-6 of the answer far out in the tail (area 1E-99).
void newton(BcdExt* x, const BcdExt& goal, int kind) {
  constexpr int kMaxSteps = 12;
  for (int step = 0; step < kMaxSteps && !newton_step(x, goal, kind); ++step) {
  }
}

}  // namespace

uint16_t dist_inv_erf_fine(const BcdWork* target, BcdExt* out, const BcdWork* area, int rule) {
  const InvErfCoefficients& k = coefficients();
  const NormalConsts& n = normal_consts();
  if (uint16_t code = num_work_error_code(target)) return code;
  BcdWork x;
  BcdExt fine;
  BcdWork magnitude = *target;
  num_work_abs(&magnitude);
  if (num_work_cmp_reg(&magnitude, &n.p07) == kNumCmpLess) {
    const BcdWork& t = *target;
    BcdWork z = t;
    num_work_mul(&z, &t);
    x = cubic(k.a, z);
    num_work_mul(&x, &t);
    BcdWork den = cubic(k.b, z);  // (((b3 z + b2) z + b1) z + b0) z + 1
    num_work_mul(&den, &z);
    num_work_add(&den, &n.one);
    num_work_div(&x, &den);
    fine = normal_fine(x);
    newton(&fine, normal_fine(t), 0);
  } else {
    BcdWork a = *area;
    num_work_to_plain(&a);
    const bool below_half = num_work_cmp_reg(&a, &n.half) == kNumCmpLess;
    BcdWork q = a;
    if (!below_half) {
      q = n.one;
      num_work_sub(&q, &a);
    }
    if (num_work_sign(&q) == kNumCmpEqual) {
      *out = normal_fine(below_half ? n.neg_max : n.max);
      return 0;
    }
    BcdWork r = q;
    if (rule != 0) num_work_mul(&r, &n.two);
    BcdWork u = r;  // sqrt(-ln(r / 2))
    num_work_div(&u, &n.two);
    num_work_ln(&u);
    num_work_negate(&u);
    num_work_sqrt(&u);
    x = cubic(k.c, u);
    BcdWork den = k.d[1];  // (d1 u + d0) u + 1
    num_work_mul(&den, &u);
    num_work_add(&den, &k.d[0]);
    num_work_mul(&den, &u);
    num_work_add(&den, &n.one);
    num_work_div(&x, &den);
    fine = normal_fine(x);
    newton(&fine, normal_fine(r), 1);
    if (below_half) bcd_negate(&fine.bytes[12]);
  }
  *out = fine;
  BcdWork check;
  return normal_round(fine, &check);
}

uint16_t dist_inv_erf(const BcdWork* target, BcdWork* out, const BcdWork* area, int rule) {
  if (uint16_t code = num_work_error_code(target)) {
    *out = *target;
    return code;
  }
  BcdExt fine;
  if (uint16_t code = dist_inv_erf_fine(target, &fine, area, rule)) return num_work_set_error(out, code);
  return normal_round(fine, out);
}

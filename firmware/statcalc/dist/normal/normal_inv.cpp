// The inverse normal: the bound or bounds that cut off an area under the
// left tail, the right tail or the centre, and the critical value of the
// confidence intervals.
#include <initializer_list>

#include "firmware/number/exact/exact_forms.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/work/num_work.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/dist/dist_normal.h"
#include "firmware/statcalc/dist/dist_w_checks.h"
#include "firmware/statcalc/dist/normal/normal_consts.h"
#include "firmware/statcalc/dist/normal/normal_fine.h"
#include "registry/error_codes.h"

namespace {

enum class Tail { Left, Central, Right };

Tail tail_of(int32_t word) {
  return word == kDistTailCentral ? Tail::Central : word == kDistTailRight ? Tail::Right : Tail::Left;
}

// +-9.99E99 with the sign of s.
const BcdWork& edge(const BcdWork& s) {
  const NormalConsts& k = normal_consts();
  return normal_negative(&s) ? k.neg_max : k.max;
}

bool equals(const BcdWork& a, const BcdWork& b) { return num_work_cmp_reg(&a, &b) == kNumCmpEqual; }

}  // namespace

uint16_t dist_inv_normal_core(uint16_t mode, NormWork* w, const BcdWork* value, int direct) {
  if (mode == 1) return dist_invnormcd_list(w);
  const NormalConsts& k = normal_consts();
  w->x1_inv = BcdWork{};
  w->x2_inv = BcdWork{};
  for (const BcdWork* in : {&w->area, &w->sigma, &w->mu})
    if (uint16_t code = normal_input_code(in)) return code;
  if (dist_w_check_prob(&w->area)) return ERR_OUT_OF_DOMAIN;
  if (num_work_sign(&w->sigma) != kNumCmpGreater) return ERR_OUT_OF_DOMAIN;
  const Tail tail = tail_of(w->tail);

  // What the inverse error function inverts.
  BcdWork target = w->area, area = w->area;
  int rule = 0;
  if (tail != Tail::Central && direct == 1 && value) {
    target = area = *value;
  } else if (tail != Tail::Central) {
    num_work_mul(&target, &k.two);
    num_work_sub(&target, &k.one);
    rule = 1;
  }

  BcdWork plain = w->area;
  num_work_to_plain(&plain);
  // Given the level itself, the level decides: the block's 1/2 + C/2 of a
  // level just below 1 (0.999999999999999) rounds to 1, the level does not.
  BcdWork whole = plain;
  if (tail != Tail::Central && direct == 1 && value) {
    whole = *value;
    num_work_to_plain(&whole);
  }
  if (equals(whole, k.one)) {
    w->x1_inv = tail == Tail::Right ? k.neg_max : k.max;
    if (tail == Tail::Central) w->x2_inv = k.neg_max;
    return 0;
  }
  if (num_work_sign(&plain) == kNumCmpEqual) {
    if (tail == Tail::Central) {
      w->x1_inv = w->mu;
      w->x2_inv = w->mu;
    } else {
      w->x1_inv = tail == Tail::Left ? k.neg_max : k.max;
    }
    return 0;
  }

  BcdExt y_fine;
  if (uint16_t code = dist_inv_erf_fine(&target, &y_fine, &area, rule)) return code;
  BcdWork y;
  normal_round(y_fine, &y);

  // sigma y sqrt 2 past the stored range: the bounds lie at its edge.
  BcdWork limit = k.max, sy = y;
  num_work_div(&limit, &k.sqrt2);
  if (num_work_cmp_reg(&w->sigma, &k.one) != kNumCmpLess)
    num_work_div(&limit, &w->sigma);
  else
    num_work_mul(&sy, &w->sigma);
  if (normal_abs_at_least(&sy, &limit)) {
    const bool up = !normal_negative(&y);
    if (tail == Tail::Central) {
      w->x1_inv = k.max;
      w->x2_inv = k.neg_max;
    } else {
      w->x1_inv = (tail == Tail::Left) == up ? k.max : k.neg_max;
    }
    return 0;
  }

  // d = sigma y sqrt 2, unrounded until the bound is formed; the sums are
  // tested on halves so that the test cannot overflow.
  BcdExt d_fine = normal_times_sqrt2(y_fine);
  const BcdExt sigma_fine = normal_fine(w->sigma);
  bcd_mul(&d_fine, &sigma_fine);
  BcdWork d;
  normal_round(d_fine, &d);
  BcdWork m = w->mu, h = d;
  num_work_mul(&m, &k.half);
  num_work_mul(&h, &k.half);
  BcdWork high = m, low = m;  // m + h, m - h
  num_work_add(&high, &h);
  num_work_sub(&low, &h);
  // A bound whose half lies past 4.995E99 is the edge: of the half's sign
  // under Left and Right, the upper and lower edge under Central.
  auto bound = [&](BcdWork* out, const BcdWork& half_sum, bool plus) -> uint16_t {
    if (normal_abs_at_least(&half_sum, &k.half_max)) {
      *out = tail != Tail::Central ? edge(half_sum) : plus ? k.max : k.neg_max;
      return 0;
    }
    BcdExt v = normal_fine(w->mu), step = d_fine;
    if (plus)
      bcd_add(&v, &step);
    else
      bcd_sub(&v, &step);
    normal_round(v, out);
    return normal_tidy(out);
  };
  switch (tail) {
    case Tail::Left:
      return bound(&w->x1_inv, high, true);
    case Tail::Right:
      return bound(&w->x1_inv, low, false);
    case Tail::Central:
      if (uint16_t code = bound(&w->x1_inv, high, true)) return code;
      return bound(&w->x2_inv, low, false);
  }
  return 0;
}

uint16_t dist_normal_critical(NormParams* block, BcdReal* q) {
  NormWork w;
  dist_normal_params_in(block, &w);
  BcdWork value;
  num_to_work(q, &value);
  const uint16_t code = dist_inv_normal_core(0, &w, &value, 1);
  dist_normal_params_out(&w, block);
  dist_store_result(&value, q);
  return code;
}

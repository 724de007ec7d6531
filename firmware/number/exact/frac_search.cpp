// The fraction search: whole + numerator/denominator for a decimal within a
// tolerance, by narrowing a bracket of two fractions around the fractional
// part. All of its arithmetic is the plain working-form arithmetic. The
// digit budget keeps the result packable as a fraction text of at most ten
// characters; candidates only grow, so the search ends after a few dozen
// rounds (the round limit only guards against values the rounding upsets).
#include <algorithm>

#include "firmware/number/exact/exact_fraction.h"
#include "firmware/number/exact/exact_util.h"

namespace {

constexpr int kMaxRounds = 200;

// The bracket B/Q (lower) and E/A (upper) around X.
struct Bracket {
  BcdWork B, Q, E, A;
};

BcdWork one() { return exact_const(kExact1); }

// x + m * y into x; the code of the first failure, or code unchanged.
void add_multiple(BcdWork* x, const BcdWork* m, const BcdWork* y, uint16_t* code) {
  BcdWork t = *m;
  *code |= num_work_mul(&t, y);
  *code |= num_work_add(x, &t);
}

Bracket first_bracket(const BcdWork& X, uint16_t* code) {
  Bracket b{exact_const(kExact0), one(), one(), one()};
  BcdWork half = exact_const(kExact1);
  *code |= num_work_div(&half, &num_exact_constants[kExact2]);
  if (bcd_compare(&X, &half) == kNumCmpLess) {
    b.A = one();
    *code |= num_work_div(&b.A, &X);
    *code |= num_work_int(&b.A);
  } else {
    BcdWork q = one();
    *code |= num_work_sub(&q, &X);
    BcdWork r = one();
    *code |= num_work_div(&r, &q);
    *code |= num_work_int(&r);
    b.Q = r;
    b.B = r;
    *code |= num_work_sub(&b.B, &num_exact_constants[kExact1]);
  }
  return b;
}

}  // namespace

int num_frac_search(BcdWork record[3], const BcdWork* tol_in) {
  const BcdWork x = record[0];
  record[1] = exact_const(kExact0);
  record[2] = one();
  if (num_work_is_fraction_form(&x)) {
    FractionParts p;
    if (num_exact_frac_parts(&x, &p) != 0) return 0;
    record[0] = p.whole;
    record[1] = p.numerator;
    record[2] = p.denominator;
    return 1;
  }
  if (num_work_kind(&x) != kBcdClassFinite) return 0;  // errors, surd and pi forms, non-numbers
  BcdWork X = x;
  num_work_frac(&X);
  num_work_abs(&X);
  bool negative = exact_is_negative(&x);
  if (exact_is_zero(&X)) return 1;

  const BcdWork tol = exact_plain_copy(tol_in);
  bool tol_zero = exact_is_zero(&tol);
  BcdWork T = one();
  num_work_scale10(&T, -14);
  if (!tol_zero && num_work_exponent(&tol) >= -14) T = tol;

  if (bcd_compare(&X, &T) != kNumCmpGreater) {
    BcdWork w = x;
    num_work_int(&w);
    if (tol_zero && exact_is_zero(&w)) return 0;
    record[0] = w;
    return 1;
  }
  BcdWork rest = one();
  num_work_sub(&rest, &X);
  if (bcd_compare(&rest, &T) != kNumCmpGreater) {
    BcdWork w = x;
    num_work_round_int(&w);
    record[0] = w;
    return 1;
  }

  const int EX = num_work_exponent(&x), EF = num_work_exponent(&X), ET = num_work_exponent(&T);
  // x rounded to max(EX, 0) - ET significant digits (15 or more: as it is).
  auto rounded = [&]() {
    BcdWork w = x;
    int count = std::max(EX, 0) - ET;
    if (count >= 1 && count < 15) num_work_round_digits(&w, static_cast<int16_t>(count + 1));
    return w;
  };
  int budget = 9;
  if ((!tol_zero && ET > -7) || (ET == -7 && EX > 1) || EF < -5 || EF - ET <= 4) {
    record[0] = rounded();
    return 1;
  }
  if (!tol_zero) budget = 9 * (-ET) / 14;
  int k = 0;
  if (EX >= 0) {
    if (budget < EX + 4) return 0;
    budget -= EX + 2;
    k = ET <= -14 ? EX - EF : EX + 1;
  }
  BcdWork Tw = T;
  num_work_scale10(&Tw, static_cast<int16_t>(k + EF + 1));
  budget -= 2;

  uint16_t code = 0;
  Bracket b = first_bracket(X, &code);
  for (int round = 0; round < kMaxRounds && code == 0; ++round) {
    BcdWork ylo = X, yhi = b.E, t = X;
    code |= num_work_mul(&ylo, &b.Q);
    code |= num_work_sub(&ylo, &b.B);
    code |= num_work_mul(&t, &b.A);
    code |= num_work_sub(&yhi, &t);
    if (code) break;
    bool upper = bcd_compare(&ylo, &yhi) == kNumCmpGreater;
    const BcdWork& cn = upper ? b.E : b.B;
    const BcdWork& cd = upper ? b.A : b.Q;
    BcdWork dist = upper ? yhi : ylo;
    if (num_work_exponent(&cd) + num_work_exponent(&cn) > budget) {
      if (tol_zero) return 0;
      record[0] = rounded();
      return 1;
    }
    code |= num_work_div(&dist, &cd);
    num_work_abs(&dist);
    if (code == 0 && bcd_compare(&dist, &Tw) != kNumCmpGreater) {
      record[0] = x;
      num_work_int(&record[0]);
      record[1] = cn;
      if (negative) num_work_negate(&record[1]);
      record[2] = cd;
      return 1;
    }
    BcdWork m = ylo;
    code |= num_work_div(&m, &yhi);
    if (upper) {
      code |= num_work_int(&m);
      add_multiple(&b.B, &m, &b.E, &code);
      add_multiple(&b.Q, &m, &b.A, &code);
      code |= num_work_add(&b.E, &b.B);
      code |= num_work_add(&b.A, &b.Q);
    } else {
      code |= num_work_recip(&m);
      code |= num_work_int(&m);
      add_multiple(&b.E, &m, &b.B, &code);
      add_multiple(&b.A, &m, &b.Q, &code);
      code |= num_work_add(&b.B, &b.E);
      code |= num_work_add(&b.Q, &b.A);
    }
  }
  return 0;
}

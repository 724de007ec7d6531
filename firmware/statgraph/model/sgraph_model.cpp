/*
 * Evaluates a fitted curve at one x and turns the value into a pixel row. sgraph_curve_row_at_col
 * gets x from a column and takes its coefficients from the caller, while sgraph_curve_row_at_x
 * takes x directly and reads the coefficients stored for a slot. Both then pass through
 * sgraph_regression_value and row_of. Each presets its result with an error value, so a kind that
 * computes nothing ends as no row. Kinds 9 to 14 and 25 try the kept centred form first and use
 * the stored coefficients only when it gives no value.
 */
#include "firmware/statgraph/model/sgraph_model.h"

#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/data/sgraph_list_element.h"
#include "firmware/statgraph/model/sgraph_centred.h"
#include "firmware/statgraph/model/sgraph_sine_phase.h"
#include "firmware/statgraph/services/sgraph_services.h"
#include "firmware/statgraph/worklists/stat_worklists.h"

namespace {
constexpr uint16_t kOpPower = 4, kFnSin = 15, kRadians = 1;
constexpr int32_t kNoRow = -1, kLastRow = 191;

// Each step of the model is tidied as it is made.
BcdReal trim(const BcdReal& x) { return reg::fx(reg::kFnTrim, x); }
BcdReal add(const BcdReal& a, const BcdReal& b) { return trim(reg::add(a, b)); }
BcdReal sub(const BcdReal& a, const BcdReal& b) { return trim(reg::sub(a, b)); }
BcdReal mul(const BcdReal& a, const BcdReal& b) { return trim(reg::mul(a, b)); }
BcdReal div(const BcdReal& a, const BcdReal& b) { return trim(reg::div(a, b)); }
BcdReal pow(const BcdReal& a, const BcdReal& b) { return trim(reg::op(a, kOpPower, b)); }
BcdReal fn(uint16_t code, const BcdReal& x) { return trim(reg::fn(code, x)); }
BcdReal sin_radians(const BcdReal& x) {
  BcdReal r;
  num_func_angle(kFnSin, &x, kRadians, &r);
  return trim(r);
}

// Parsed once, on the first call, and shared by reference afterwards.
const BcdReal& two_pi() {
  static const BcdReal v = reg::parse("6.2831853071796");
  return v;
}

// a x^n + b x^(n-1) + ... term by term, each power by repeated products.
BcdReal polynomial(const BcdReal* c, int degree, const BcdReal& x) {
  // Coefficients come highest power first, so c[k] is multiplied by x degree - k times. For 1, 2,
  // 3 at x = 2 the terms are 4, 4 and 3, and the sum is 11.
  BcdReal sum{};
  for (int k = 0; k <= degree; ++k) {
    BcdReal term = c[k];
    for (int p = 0; p < degree - k; ++p) term = mul(term, x);
    sum = k == 0 ? term : add(sum, term);
  }
  return sum;
}

// exp(-z²/2) / (sigma sqrt(2 pi)) with z = (x - mean) / sigma. At x = mean the exponent is 0, so
// sigma 1 gives about 0.3989.
BcdReal normal_density(const BcdReal& mean, const BcdReal& sigma, const BcdReal& x) {
  const BcdReal z = div(sub(x, mean), sigma);
  const BcdReal exponent = sub(reg::integer(0), div(mul(z, z), reg::integer(2)));
  return div(fn(reg::kFnExp, exponent), mul(sigma, fn(reg::kFnSqrt, two_pi())));
}

// Error values are caught before the conversion. A value above the area gives no row, but one
// below it is held at the last row.
int32_t row_of(GraphScreen* screen, const BcdReal& y) {
  if (reg::is_error(y)) return kNoRow;
  int32_t row = kNoRow;
  const uint16_t outcome = sgraph_svc_y_to_row(screen, &y, &row);
  if (outcome == kRowAbove || outcome == kRowUndefined) return kNoRow;
  return outcome == kRowBelow ? kLastRow : row;
}
}  // namespace

// These counts must match the coefficients sgraph_regression_value reads for the kind, and none
// may exceed kModelCoefficients, the size of the array in sgraph_curve_row_at_x.
int sgraph_model_coefficient_count(uint16_t kind) {
  switch (kind) {
    case 7:
    case 9:
    case 10:
    case 14:
    case 15:
    case 16:
    case 25:
    case 26:
      return 2;
    case 11:
    case 18:
      return 3;
    case 12:
    case 17:
      return 4;
    case 13:
      return 5;
    default:
      return 0;
  }
}

void sgraph_regression_value(uint16_t kind, const BcdReal* x, const BcdReal* c, BcdReal* out) {
  const BcdReal& a = c[0];
  const BcdReal& b = c[1];
  switch (kind) {
    case 7:
      *out = normal_density(a, b, *x);
      break;
    case 9:
    case 10:
    case 11:
    case 12:
    // Kinds 9 and 10 are straight lines of degree 1; kinds 11, 12 and 13 have degree kind - 9,
    // that is 2, 3 and 4.
    case 13:
      // the fit's centred form where it is kept, the stored powers of x else
      if (!sgraph_centred_value(kind, c, *x, out)) *out = polynomial(c, kind <= 10 ? 1 : kind - 9, *x);
      break;
    case 14:
      if (!sgraph_centred_value(kind, c, *x, out)) *out = add(a, mul(b, fn(reg::kFnLn, *x)));
      break;
    case 15:
      *out = mul(a, fn(reg::kFnExp, mul(b, *x)));
      break;
    case 16:
      *out = mul(a, pow(*x, b));
      break;
    // a sin(b x + c) + d. The angle is reduced by whole turns before the sine, so a large b x does
    // not use up the digits that matter.
    case 17:
      *out = add(mul(a, sin_radians(sgraph_sine_phase(b, *x, c[2]))), c[3]);
      break;
    case 18: {
      // The logistic curve c / (1 + a e^(-b x)): only the exponential depends on x, and at x = 0
      // the value is c / (1 + a).
      const BcdReal decay = fn(reg::kFnExp, sub(reg::integer(0), mul(b, *x)));
      *out = div(c[2], add(reg::integer(1), mul(a, decay)));
      break;
    }
    case 25:
      // The constant comes first here, a + b x, the reverse of kind 9, so polynomial cannot be
      // used with these coefficients.
      if (!sgraph_centred_value(kind, c, *x, out)) *out = add(a, mul(b, *x));
      break;
    case 26:
      *out = mul(a, pow(b, *x));
      break;
    default:
      break;
  }
}

int sgraph_model_read_coefficients(int slot, int count, BcdReal* c) {
  // List 10 * slot holds the coefficients from element 1 on, so slot 2 reads list 20 and c[0] is
  // its element 1. On failure the coefficients read so far stay in c.
  for (int k = 0; k < count; ++k)
    if (sgraph_list_element(kStatListFileStat, static_cast<uint8_t>(10 * slot), static_cast<uint32_t>(k + 1),
                            c[k].bytes))
      return 1;
  return 0;
}

int32_t sgraph_curve_row_at_col(GraphScreen* screen, int32_t column, uint16_t kind, const BcdReal* coefficients) {
  // The preset error value remains if the kind has no curve, and row_of turns it into no row.
  BcdReal x, y = reg::error(3);
  sgraph_svc_col_to_x(screen, column, &x);
  sgraph_regression_value(kind, &x, coefficients, &y);
  return row_of(screen, y);
}

int32_t sgraph_curve_row_at_x(int slot, uint16_t kind, GraphScreen* screen, const BcdReal* x) {
  const int count = sgraph_model_coefficient_count(kind);
  if (count == 0 || slot < 0 || slot >= kStatGraphSlotsDrawn + 1) return kNoRow;
  // Zeroed first: a coefficient that cannot be read gives no row rather
  // than a curve on stale bytes.
  BcdReal c[kModelCoefficients] = {};
  // The normal curve has no coefficients in the work list; its mean and deviation come from the
  // slot's stored pair.
  if (kind == 7) {
    if (sgraph_read_slot_pair(slot, c[0].bytes, c[1].bytes)) return kNoRow;
  } else if (sgraph_model_read_coefficients(slot, count, c)) {
    return kNoRow;
  }
  BcdReal y = reg::error(3);
  sgraph_regression_value(kind, x, c, &y);
  return row_of(screen, y);
}

// These two give other modules the same tidied steps that the model uses.
void sgraph_mul_rounded(const BcdReal* a, const BcdReal* b, BcdReal* out) { *out = mul(*a, *b); }
void sgraph_add_rounded(const BcdReal* a, const BcdReal* b, BcdReal* out) { *out = add(*a, *b); }

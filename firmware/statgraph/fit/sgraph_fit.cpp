#include "firmware/statgraph/fit/sgraph_fit.h"

#include <utility>

#include "firmware/statcalc/regress/fine_linear.h"
#include "firmware/statcalc/regress/fit_sse.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/regress.h"
#include "firmware/statgraph/data/sgraph_list_element.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/statresult/statresult.h"
#include "registry/error_codes.h"

namespace {
using reg::add;
using reg::div;
using reg::mul;
using reg::sub;

constexpr int kFirstCoefficientCode = 17;  // a; b-e follow
constexpr int kCoefficients = 5;

BcdReal g_y[kListMaxCount];  // the Y values, read once for both passes

BcdReal element(uint16_t list, uint32_t i) {
  BcdReal r;
  if (int c = sgraph_list_element(0, static_cast<uint8_t>(list), i, r.bytes))
    return reg::error(static_cast<uint16_t>(c));
  return r;
}

BcdReal coefficient(int k) {
  CalcValue v{};
  if (var_stat_result_value(kFirstCoefficientCode + k, &v) < 0) return reg::integer(0);
  return reg::real_of(v);
}

// Coefficients of x in the fit's own order (a, b, ...), highest power first.
BcdReal nested(const BcdReal* c, int degree, const BcdReal& x) {
  BcdReal v = c[0];
  for (int k = 1; k <= degree; ++k) v = add(mul(v, x), c[k]);
  return v;
}

// The residual of one point by kind (the log kinds on the scale of ln y).
BcdReal residual(uint16_t kind, const BcdReal* c, const BcdReal& x, const BcdReal& y) {
  const BcdReal ln_a = reg::fn(reg::kFnLn, c[0]);
  switch (kind) {
    case kRegLinearAxB:
    case kRegLinearABx:
      return sub(y, nested(c, 1, x));
    case kRegQuad:
      return sub(y, nested(c, 2, x));
    case kRegCubic:
      return sub(y, nested(c, 3, x));
    case kRegQuart:
      return sub(y, nested(c, 4, x));
    case kRegLog:
      return sub(y, add(c[0], mul(c[1], reg::fn(reg::kFnLn, x))));
    case kRegExpE:
      return sub(reg::fn(reg::kFnLn, y), add(ln_a, mul(c[1], x)));
    case kRegPower:
      return sub(reg::fn(reg::kFnLn, y), add(ln_a, mul(c[1], reg::fn(reg::kFnLn, x))));
    case kRegExpB:
      return sub(reg::fn(reg::kFnLn, y), add(ln_a, mul(x, reg::fn(reg::kFnLn, c[1]))));
    case kRegSin: {
      BcdReal s;
      const BcdReal angle = add(mul(c[1], x), c[2]);
      num_func_angle(15, &angle, 1, &s);  // radians, as the fit made them
      return sub(y, add(mul(c[0], s), c[3]));
    }
    default: {  // LogisticReg
      const BcdReal decay = reg::fn(reg::kFnExp, sub(reg::integer(0), mul(c[1], x)));
      return sub(y, div(c[2], add(reg::integer(1), mul(c[0], decay))));
    }
  }
}

// The number of coefficients the MSe divides by (count - p), 0 for kinds
// without a fit measure.
int parameters(uint16_t kind) {
  switch (kind) {
    case kRegLinearAxB:
    case kRegLinearABx:
    case kRegLog:
    case kRegExpE:
    case kRegPower:
    case kRegExpB:
    case kRegSin:
    case kRegLogistic:
      return 2;
    case kRegQuad:
      return 3;
    case kRegCubic:
      return 4;
    case kRegQuart:
      return 5;
    default:
      return 0;
  }
}

bool polynomial(uint16_t kind) { return kind == kRegQuad || kind == kRegCubic || kind == kRegQuart; }

// MSe and r^2 from the coefficients stored in the results, evaluated at
// each point (a fit that handed over no sum of its own).
void fit_from_coefficients(uint16_t kind, uint16_t x, uint16_t freq, uint32_t n, const BcdReal& mean,
                           const BcdReal& divisor, BcdReal* r2, BcdReal* mse) {
  BcdReal c[kCoefficients] = {};
  for (int k = 0; k < kCoefficients; ++k) c[k] = coefficient(k);
  if (kind == kRegLinearABx) std::swap(c[0], c[1]);  // the slope first, as in a x + b
  BcdReal sse = reg::integer(0), sst = reg::integer(0);
  for (uint32_t i = 1; i <= n; ++i) {
    const BcdReal f = freq ? element(freq, i) : reg::integer(1);
    const BcdReal e = residual(kind, c, element(x, i), g_y[i - 1]);
    sse = add(sse, mul(f, mul(e, e)));
    if (polynomial(kind)) {
      const BcdReal d = sub(g_y[i - 1], mean);
      sst = add(sst, mul(f, mul(d, d)));
    }
  }
  *mse = div(sse, divisor);
  if (polynomial(kind)) *r2 = reg::fx(reg::kFnTrim, sub(reg::integer(1), div(sse, sst)));
}

// The sum a fit handed over, with the kind and lists it belongs to.
struct HandedOver {
  bool held = false;
  uint16_t kind = 0, x = 0, y = 0, freq = 0;
  BcdExt sse{};
};
HandedOver g_handed;

// The handed-over sum when it belongs to this kind and these lists; taken
// once either way.
bool take_handed(uint16_t kind, uint16_t x, uint16_t y, uint16_t freq, BcdExt* sse) {
  const HandedOver h = g_handed;
  g_handed.held = false;
  if (!h.held || h.kind != kind || h.x != x || h.y != y || h.freq != freq) return false;
  *sse = h.sse;
  return true;
}

// SST = sum f (y - mean)^2 about the mean, in 23 digits.
BcdExt total_squares(uint16_t freq, uint32_t n, const BcdReal& count) {
  using fine::add, fine::div, fine::mul, fine::of, fine::of_real, fine::sub;
  auto weight = [&](uint32_t i) { return freq ? of_real(element(freq, i)) : of(1); };
  BcdExt sum = of(0), sst = of(0);
  for (uint32_t i = 1; i <= n; ++i) sum = add(sum, mul(weight(i), of_real(g_y[i - 1])));
  const BcdExt mean = div(sum, of_real(count));
  for (uint32_t i = 1; i <= n; ++i) {
    const BcdExt d = sub(of_real(g_y[i - 1]), mean);
    sst = add(sst, mul(weight(i), mul(d, d)));
  }
  return sst;
}

// MSe and r^2 from the fit's own sum. A sum below 1E-36 of SST is the
// rounding of the 23-digit fit itself (data of 15 digits leave no residual
// that small): points on the curve give 0.
void fit_from_sse(uint16_t kind, BcdExt sse, uint16_t freq, uint32_t n, const BcdReal& count, const BcdReal& divisor,
                  BcdReal* r2, BcdReal* mse) {
  const BcdExt sst = total_squares(freq, n, count);
  if (fine::negligible(sse, sst, 36)) sse = fine::of(0);
  *mse = fine::to_real(fine::div(sse, fine::of_real(divisor)));
  if (!polynomial(kind)) return;
  // all y equal: SSE/SST has no value, as the library's division by 0 says
  *r2 = fine::is_zero(sst) ? reg::error(ERR_MATH)
                           : reg::fx(reg::kFnTrim, fine::to_real(fine::sub(fine::of(1), fine::div(sse, sst))));
}
}  // namespace

void sgraph_fit_hand_over(uint16_t kind, uint16_t x, uint16_t y, uint16_t freq) {
  g_handed.held = reg_sse_noted(&g_handed.sse);
  g_handed.kind = kind, g_handed.x = x, g_handed.y = y, g_handed.freq = freq;
}

int sgraph_calc_fit_measures(uint16_t kind, uint16_t x, uint16_t y, uint16_t freq, BcdReal* r2, BcdReal* mse) {
  const uint32_t n = y > 255 ? 0 : var_list_dim(0, static_cast<uint8_t>(y));
  if (n == 0) return ERR_NO_DATA;
  *mse = reg::integer(0);
  const int p = parameters(kind);
  if (p == 0) return 0;
  const bool sine_or_logistic = kind == kRegSin || kind == kRegLogistic;
  if (sine_or_logistic) freq = 0;
  BcdExt own_sse;
  const bool own = take_handed(kind, x, y, freq, &own_sse);
  const uint32_t count_n = n < kListMaxCount ? n : kListMaxCount;

  bool negative = false;
  BcdReal count = reg::integer(static_cast<int32_t>(count_n)), sum = reg::integer(0);
  if (freq) count = reg::integer(0);
  for (uint32_t i = 1; i <= count_n; ++i) {
    g_y[i - 1] = element(y, i);
    if (freq) {
      const BcdReal f = element(freq, i);
      if (num_sign(&f) == kNum3FirstGreater) negative = true;
      count = add(count, f);
      sum = add(sum, mul(f, g_y[i - 1]));
    } else {
      sum = add(sum, g_y[i - 1]);
    }
  }
  const BcdReal mean = div(sum, count);

  if (sine_or_logistic) *r2 = reg::error(ERR_MATH);

  const BcdReal divisor = sub(count, reg::integer(p));
  // an error element leaves its value to the arithmetic of the coefficients' path
  if (own && !reg::is_error(mean)) {
    fit_from_sse(kind, own_sse, freq, count_n, count, divisor, r2, mse);
  } else {
    fit_from_coefficients(kind, x, freq, count_n, mean, divisor, r2, mse);
  }
  if (!sine_or_logistic && !reg::holds(count, reg::kRelGt, reg::integer(p))) *mse = reg::error(ERR_OUT_OF_DOMAIN);
  if (polynomial(kind)) {
    if (negative || reg::holds(*r2, reg::kRelLt, reg::integer(0))) *r2 = reg::error(ERR_OUT_OF_DOMAIN);
  }
  *mse = reg::fx(reg::kFnTrim, *mse);
  if (negative) *mse = reg::error(ERR_OUT_OF_DOMAIN);
  return 0;
}

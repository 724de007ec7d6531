// P(, Q(, R( against the standard normal distribution, t( against the last
// single-variable statistics, and the estimates of the last regression, each
// in place on one stored real (1 result, 0 error value).
#include "firmware/number/stored/stored_frame.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/upper/num_upper_services.h"
#include "firmware/number/work/num_work.h"
#include "registry/error_codes.h"

namespace {

constexpr int kSingleVariable = 20;
// Result codes of the statistics result store.
constexpr int kResultMean = 2;
constexpr int kResultSigmaX = 5;
constexpr int kResultA = 17;
constexpr int kResultB = 18;

int answer(const BcdReal* x) { return num_is_error_value(x) ? 0 : 1; }

enum class Area { Below, FromZero, Above };

int probability(BcdReal* x, Area area) {
  if (num_is_error_value(x)) return 0;
  static const BcdReal zero{};
  if (area == Area::FromZero && num_compare3(&zero, x) == kNum3FirstGreater) {
    num_stored_mark_error(x, ERR_OUT_OF_DOMAIN);
    return 0;
  }
  const BcdReal top = num_real_from_text("9.99E99");
  BcdReal bottom;
  num_func(50, &top, &bottom);
  const BcdReal lower = area == Area::Below ? bottom : area == Area::FromZero ? zero : *x;
  const BcdReal upper = area == Area::Above ? top : *x;
  BcdReal p{};
  if (uint16_t code = num_normal_cd(&lower, &upper, &p)) {
    num_stored_mark_error(x, code);
    return 0;
  }
  if (area == Area::FromZero)
    num_func_exact(27, &p, x);
  else
    *x = p;
  return 1;
}

// The last statistical calculation's kind, or -1 when there is none.
int last_kind() { return num_stat_result_kind(); }

// A result value of the last calculation; error 77 when it has none.
BcdReal result_value(int code) {
  CalcValue v{};
  BcdReal r;
  if (num_stat_result_value(code, &v) < 0)
    num_stored_mark_error(&r, ERR_NO_DATA);
  else std::memcpy(r.bytes, v.b, 12);
  return r;
}

// Operation and function codes of the formulas.
constexpr uint16_t kAdd = 0, kSub = 1, kMul = 2, kDiv = 3, kPow = 4;
constexpr uint16_t kExp = 12, kLn = 13;

BcdReal op(BcdReal a, const BcdReal& b, uint16_t code) { return *num_binop(&a, &b, code, &a); }
BcdReal fn(uint16_t code, BcdReal a) { return *num_func(code, &a, &a); }

// The estimated y at x of the regression kind with the coefficients a and b.
BcdReal y_at(int kind, const BcdReal& x, const BcdReal& a, const BcdReal& b) {
  switch (kind) {
    case 9: return op(op(a, x, kMul), b, kAdd);                   // a x + b
    case 25: return op(a, op(b, x, kMul), kAdd);                  // a + b x
    case 14: return op(a, op(b, fn(kLn, x), kMul), kAdd);         // a + b ln x
    case 15: return op(a, fn(kExp, op(b, x, kMul)), kMul);        // a e^(b x)
    case 26: return op(a, op(b, x, kPow), kMul);                  // a b^x
    default: return op(a, op(x, b, kPow), kMul);                  // a x^b
  }
}

// The estimated x for y.
BcdReal x_for(int kind, const BcdReal& y, const BcdReal& a, const BcdReal& b) {
  switch (kind) {
    case 9: return op(op(y, b, kSub), a, kDiv);                   // (y - b) / a
    case 25: return op(op(y, a, kSub), b, kDiv);                  // (y - a) / b
    case 14: return fn(kExp, op(op(y, a, kSub), b, kDiv));        // e^((y - a) / b)
    case 15: return op(fn(kLn, op(y, a, kDiv)), b, kDiv);         // ln(y / a) / b
    case 26: return op(fn(kLn, op(y, a, kDiv)), fn(kLn, b), kDiv);  // ln(y / a) / ln b
    default: {                                                    // (y / a)^(1 / b)
      static const BcdReal one = num_real_from_text("1");
      return op(op(y, a, kDiv), op(one, b, kDiv), kPow);
    }
  }
}

int estimate(BcdReal* x, bool estimate_y) {
  if (num_is_error_value(x)) return 0;
  int kind = last_kind();
  if (kind != 9 && kind != 25 && kind != 14 && kind != 15 && kind != 26 && kind != 16) {
    num_stored_mark_error(x, ERR_NO_DATA);
    return 0;
  }
  const BcdReal a = result_value(kResultA), b = result_value(kResultB);
  BcdReal r = estimate_y ? y_at(kind, *x, a, b) : x_for(kind, *x, a, b);
  num_func_exact(51, &r, x);
  return answer(x);
}

}  // namespace

int num_prob_p(BcdReal* x) { return probability(x, Area::Below); }
int num_prob_q(BcdReal* x) { return probability(x, Area::FromZero); }
int num_prob_r(BcdReal* x) { return probability(x, Area::Above); }

int num_prob_t(BcdReal* x) {
  if (num_is_error_value(x)) return 0;
  if (last_kind() != kSingleVariable) {
    num_stored_mark_error(x, ERR_NO_DATA);
    return 0;
  }
  *x = op(op(*x, result_value(kResultMean), kSub), result_value(kResultSigmaX), kDiv);
  return answer(x);
}

int num_reg_x_hat(BcdReal* x) { return estimate(x, false); }
int num_reg_y_hat(BcdReal* x) { return estimate(x, true); }

// P(, Q(, R( against the standard normal distribution, t( against the last
// single-variable statistics, and the estimates of the last regression, each
// in place on one stored real (1 result, 0 error value).
#include "firmware/number/text/num_text.h"
#include "firmware/number/stored/stored_frame.h"
#include "firmware/number/work/num_work.h"
#include "firmware/stat/dist_normal.h"
#include "firmware/storage/statresult/statresult.h"

namespace {

constexpr int kSingleVariable = 20;
// Result codes of the statistics result store.
constexpr int kResultMean = 2;
constexpr int kResultSigmaX = 5;
constexpr int kResultA = 17;
constexpr int kResultB = 18;

BcdReal stored_text(const char* text) {
  BcdWork w;
  num_parse_text(text, &w);
  BcdReal r;
  num_from_work(&w, &r);
  return r;
}

int answer(const BcdReal* x) { return num_is_error_value(x) ? 0 : 1; }

enum class Area { Below, FromZero, Above };

int probability(BcdReal* x, Area area) {
  if (num_is_error_value(x)) return 0;
  static const BcdReal zero{};
  if (area == Area::FromZero && num_compare3(&zero, x) == kNum3FirstGreater) {
    num_stored_mark_error(x, kNumErrDomain);
    return 0;
  }
  NormParams block{};
  block.sigma = stored_text("1");
  const BcdReal top = stored_text("9.99E99");
  BcdReal bottom;
  num_func(50, &top, &bottom);
  block.lower = area == Area::Below ? bottom : area == Area::FromZero ? zero : *x;
  block.upper = area == Area::Above ? top : *x;
  NormWork work;
  dist_normal_params_in(&block, &work);
  uint16_t code = dist_normal_cd_core(0, &work);
  dist_normal_params_out(&work, &block);
  if (code) {
    num_stored_mark_error(x, code);
    return 0;
  }
  if (area == Area::FromZero) num_func_exact(27, &block.p, x);
  else *x = block.p;
  return 1;
}

// The last statistical calculation's kind, or -1 when there is none.
int last_kind() {
  int command = kStatNoResult;
  var_stat_result_ref(&command, nullptr, nullptr);
  return command;
}

// A result value of the last calculation; error 77 when it has none.
BcdReal result_value(int code) {
  CalcValue v{};
  BcdReal r;
  if (var_stat_result_value(code, &v) < 0) num_stored_mark_error(&r, kNumErrNoStatResult);
  else std::memcpy(r.bytes, v.b, 12);
  return r;
}

BcdReal* binop(BcdReal* a, const BcdReal& b, uint16_t code) { return num_binop(a, &b, code, a); }
BcdReal* func(BcdReal* a, uint16_t code) { return num_func(code, a, a); }

int estimate(BcdReal* x, bool estimate_y) {
  if (num_is_error_value(x)) return 0;
  int kind = last_kind();
  if (kind != 9 && kind != 25 && kind != 14 && kind != 15 && kind != 26 && kind != 16) {
    num_stored_mark_error(x, kNumErrNoStatResult);
    return 0;
  }
  const BcdReal a = result_value(kResultA), b = result_value(kResultB);
  if (estimate_y) {
    switch (kind) {
      case 9: binop(binop(x, a, 2), b, 0); break;                   // a x + b
      case 25: { BcdReal t = a; *x = *binop(&t, *binop(x, b, 2), 0); break; }  // a + b x
      case 14: { BcdReal t = a; *x = *binop(&t, *binop(func(x, 13), b, 2), 0); break; }  // a + b ln x
      case 15: { BcdReal t = a; *x = *binop(&t, *func(binop(x, b, 2), 12), 2); break; }  // a e^(b x)
      case 26: { BcdReal t = b; *x = *binop(binop(&t, *x, 4), a, 2); break; }  // b^x a
      default: { BcdReal t = a; *x = *binop(&t, *binop(x, b, 4), 2); break; }  // a x^b
    }
  } else {
    switch (kind) {
      case 9: binop(binop(x, b, 1), a, 3); break;                   // (y - b) / a
      case 25: binop(binop(x, a, 1), b, 3); break;                  // (y - a) / b
      case 14: func(binop(binop(x, a, 1), b, 3), 12); break;        // e^((y - a) / b)
      case 15: binop(func(binop(x, a, 3), 13), b, 3); break;        // ln(y / a) / b
      case 26: { BcdReal lb = b; binop(func(binop(x, a, 3), 13), *func(&lb, 13), 3); break; }  // ln(y / a) / ln b
      default: {                                                     // (y / a)^(1 / b)
        static const BcdReal one = stored_text("1");
        BcdReal inv = one;
        binop(binop(x, a, 3), *binop(&inv, b, 3), 4);
        break;
      }
    }
  }
  num_func_exact(51, x, x);
  return answer(x);
}

}  // namespace

int num_prob_p(BcdReal* x) { return probability(x, Area::Below); }
int num_prob_q(BcdReal* x) { return probability(x, Area::FromZero); }
int num_prob_r(BcdReal* x) { return probability(x, Area::Above); }

int num_prob_t(BcdReal* x) {
  if (num_is_error_value(x)) return 0;
  if (last_kind() != kSingleVariable) {
    num_stored_mark_error(x, kNumErrNoStatResult);
    return 0;
  }
  binop(binop(x, result_value(kResultMean), 1), result_value(kResultSigmaX), 3);
  return answer(x);
}

int num_reg_x_hat(BcdReal* x) { return estimate(x, false); }
int num_reg_y_hat(BcdReal* x) { return estimate(x, true); }

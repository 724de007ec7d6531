// Newton's iteration on f for the root search: the attempt of Solve( on
// working-form values, with its own limits, tidying and start values.
#include "firmware/expr/solvers/solve/solve.h"
#include "firmware/expr/solvers/solven/solven.h"
#include "firmware/expr/solvers/solven/solven_num.h"
#include "firmware/kernel/setup_record.h"

#include <initializer_list>

namespace {
constexpr int kRecoveryLimit = 9;
constexpr int kHalvingLimit = 9;  // the ninth halving gives up
constexpr int kDampingSteps = 29;
constexpr int kDampingEpisodes = 50;

enum class Outcome { kFound, kNextStart, kStall, kFail };

struct Newton {
  const SolveNArgs* args;
  SnVal lower, upper, tolerance;
  SnVal x, candidate, f, zero, h, xn, slope;
  SnVal resid, prev, f_prev, slope_used;  // the attempt's residual at xn and its history
  int damping_episodes = 0;
  int iteration_limit = 100;
  uint16_t error = 0;

  // Side 0 the expression, side 1 the constant 0: 1 for a finite value.
  int eval_point(int side) {
    SnVal& out = side ? zero : f;
    if (side == 0) zero = SnVal{};
    if (sn_is_error(x)) return num_work_set_error(&out, 8), 0;
    if (!sn_finite(x)) return out = x, 0;
    num_work_trim_digits(&x);
    out = x;
    static const uint8_t kZeroText[] = {0x30, 0};
    const SolveNArgs* a = args;
    SolveNArgs constant = *args;
    constant.text = kZeroText;
    constant.eval = nullptr;
    const uint16_t code = solven_eval_traced(&out, side ? &constant : a);
    if (sn_is_logical(out)) num_work_set_error(&out, 32);
    return code == 0 && sn_finite(out);
  }
  bool eval_both() { return eval_point(0) && eval_point(1); }
  SnVal residual() const { return sn_sub(f, zero); }
  // The code of a failed evaluation that the search must not pass over.
  uint16_t fatal_code() const {
    for (const SnVal* v : {&f, &zero}) {
      const uint16_t code = sn_error_code(*v);
      if (code && !solve_error_tolerated(code)) return code;
    }
    return 0;
  }

  int slope_at() {
    static const SnVal kTiny = sn_num("1E-93");
    static const SnVal kWider = sn_num("1E4");
    h = solven_slope_width(xn, args);
    if (sn_less(sn_abs(xn), kTiny) && !sn_zero(xn)) h = kTiny;
    for (int round = 0; round < 2; ++round) {
      x = sn_add(xn, h);
      const bool forward = eval_both();
      const SnVal f_plus = residual();
      x = sn_sub(xn, h);
      const bool backward = eval_both();
      const SnVal f_minus = residual();
      if (!forward && !backward) return 0;
      if (forward && backward) {
        slope = sn_div(sn_sub(f_plus, f_minus), sn_add(h, h));
      } else {
        x = xn;
        if (!eval_both()) return 0;
        slope = forward ? sn_div(sn_sub(f_plus, residual()), h) : sn_div(sn_sub(residual(), f_minus), h);
      }
      if (!sn_finite(slope)) return 0;
      if (!sn_zero(slope)) return 1;
      h = sn_mul(h, kWider);
    }
    return 1;
  }
  // 0 when abs(xn) <= 1E-12 and f(0) = 0 (x = 0), else 1.
  int try_zero() {
    static const SnVal kNear = sn_num("1E-12");  // fixed: SolveN( tries 0 for an x this small
    if (sn_less(kNear, sn_abs(xn))) return 1;
    candidate = x = SnVal{};
    return eval_both() && sn_equal(f, zero) && within_reach() ? 0 : 1;
  }
  // 0 when a rounded iterate is a root (left in x), 2 when an evaluation failed, else 1.
  int tidy_root() {
    for (int digits : {6, 11}) {
      candidate = sn_round(xn, digits);
      if (!sn_finite(candidate) || !solven_rel_close(&xn, &candidate, -digits)) continue;
      x = candidate;
      if (!eval_both()) return 2;
      if (sn_equal(f, zero) && within_reach()) return 0;
    }
    return 1;
  }
  // f at v into *value; false when it cannot be formed.
  bool value_at(const SnVal& v, SnVal* value) {
    x = v;
    if (!eval_both()) return false;
    *value = residual();
    return true;
  }
  // The candidate, left in x, stands for the iterate.
  bool within_reach();
  bool inside(const SnVal& v) const { return !sn_less(v, lower) && !sn_less(upper, v); }

  Outcome found() {
    if (try_zero() == 0 || tidy_root() == 0) xn = x;
    return inside(xn) ? Outcome::kFound : Outcome::kNextStart;
  }
  Outcome attempt();
};

// c stands for the root x (solven_one_root); n evaluates, its iterate set
// to x for the slope. Where f(x) is rounding noise (0 at a root it only
// comes near) or the slope's step is wider than x's distance from a root
// of order 3 or more, f/f' says too little. A point m towards c tells
// more: f(m) beyond what the slope makes over the whole gap is the
// evaluation's noise, which resolves x no closer than c; otherwise x is
// c's root when |f| does not rise from x to m (f(x) = 0: when f has no
// sign change at x, between x - (m - x) and m). A value that cannot be
// formed there keeps x. m lies on the golden section, not the middle:
// evenly spaced roots (sin (X)^2 at 1E6 - 2 pi, 1E6 - pi and 1E6) put one
// in the middle, where |f| does not rise.
// f(m) no larger (within 4 times) than |f| up to a thousand last digits
// beside x and c: the evaluation's noise there. A slope at a touching
// root is 0 or nearly, and f(m) far above it says nothing of noise:
// between 1E6 - 2 pi and 1E6, roots of sin (X)^2, f rises to 1.
bool within_noise(const SnVal& x, const SnVal& c, const SnVal& fm, Newton* n) {
  SnVal noise{};
  for (const SnVal* p : {&x, &c}) {
    const SnVal unit = sn_digit_unit(*p);
    for (int k : {-1000, -10, -1, 1, 10, 1000}) {
      SnVal v;
      if (!n->value_at(sn_stored(sn_add(*p, sn_mul(unit, sn_int(k)))), &v)) return true;
      noise = sn_larger(noise, sn_abs(v));
    }
  }
  return !sn_less(sn_mul(noise, sn_int(4)), sn_abs(fm));
}

bool one_root(const SnVal& x, const SnVal& c, Newton* n) {
  SnVal evaluated = x;  // what an evaluation at x takes
  num_work_trim_digits(&evaluated);
  const SnVal gap = sn_abs(sn_sub(c, x));
  if (sn_equal(evaluated, c) || !sn_less(sn_mul(sn_int(4), sn_digit_unit(x)), gap)) return true;
  SnVal fx, fm, fo;
  n->xn = x;
  if (!n->value_at(x, &fx) || !n->slope_at() || sn_zero(n->slope)) return true;
  if (!sn_less(sn_mul(sn_int(10), sn_abs(sn_div(fx, n->slope))), gap)) return true;
  const SnVal towards = sn_sub(sn_golden(x, c), x);
  if (!n->value_at(sn_add(x, towards), &fm)) return false;
  if (!sn_less(sn_abs(sn_div(fm, n->slope)), gap)) return within_noise(x, c, fm, n);
  if (!sn_zero(fx)) return !sn_opposite(fx, fm) && !sn_less(sn_abs(fx), sn_abs(fm));
  return n->value_at(sn_sub(x, towards), &fo) && !sn_opposite(fo, fm);
}

bool Newton::within_reach() {
  const SnVal c = candidate;
  const bool near = one_root(xn, c, this);
  x = candidate = c;
  return near;
}

Outcome Newton::attempt() {
  static const SnVal kXsZero = sn_num("1E-15");  // fixed: SolveN('s step scale at x = 0
  static const SnVal kDamping = sn_num("0.666666666666666");
  xn = x;
  prev = SnVal{};
  int iterations = 0, recoveries = 0;
  bool recovered = false;
  enum { kResidual, kStep, kRecover } at = eval_both() ? kResidual : kRecover;
  for (;;) {
    if (at == kResidual) {
      resid = residual();
      if (sn_zero(resid)) return found();
      at = kStep;
    }
    if (at == kStep) {
      f_prev = resid;
      const SnVal xs = sn_zero(xn) ? kXsZero : xn;
      if (!slope_at()) {
        at = kRecover;
        continue;
      }
      slope_used = slope;
      if (sn_zero(slope)) {
        at = kRecover;
        continue;
      }
      prev = xn;
      xn = sn_sub(xn, sn_div(resid, slope));
      x = xn;
      if (!eval_both()) {
        at = kRecover;
        continue;
      }
      resid = residual();
      if (sn_zero(resid)) return found();
      const SnVal rel = sn_abs(sn_div(sn_abs(sn_sub(xn, prev)), sn_abs(xs)));
      // fixed: Newton converges when the step settles and f is below 1E-5
      if (sn_less(rel, tolerance) && sn_exp(resid) < -5) return found();
      if (sn_less(sn_abs(resid), sn_abs(f_prev))) {
        if (++iterations >= iteration_limit) return recovered ? Outcome::kNextStart : Outcome::kStall;
        continue;
      }
      if (!slope_at()) {
        at = kRecover;
        continue;
      }
      // fixed: a flat point is a root: slope below 1E-3, f below 1E-7
      if (sn_exp(slope) < -3 && sn_exp(resid) < -7) {
        at = kRecover;
        continue;
      }
      if ((sn_neg_value(slope_used) && sn_pos(slope)) || (sn_pos(slope_used) && sn_neg_value(slope)))
        return Outcome::kNextStart;
      if (damping_episodes >= kDampingEpisodes) return Outcome::kStall;
      bool decreased = false;
      for (int k = 0; k < kDampingSteps && !decreased; ++k) {
        xn = sn_add(xn, sn_mul(sn_sub(prev, xn), kDamping));
        x = xn;
        if (!eval_both()) break;
        decreased = sn_less(sn_abs(residual()), sn_abs(f_prev));
        if (!decreased && k + 1 == kDampingSteps) return Outcome::kNextStart;
      }
      if (decreased) ++damping_episodes;
      at = decreased ? kResidual : kRecover;
      continue;
    }
    if (recoveries >= kRecoveryLimit) return Outcome::kNextStart;
    if (sn_zero(xn) && sn_zero(prev)) return Outcome::kNextStart;
    for (int halvings = 0;;) {
      if ((error = fatal_code()) != 0) return Outcome::kFail;
      if (++halvings >= kHalvingLimit) return Outcome::kNextStart;
      const SnVal low = sn_less(prev, xn) ? prev : xn;
      xn = sn_add(low, sn_half(sn_abs(sn_sub(prev, xn))));
      const SnVal rounded = sn_round(xn, 4);
      if (solven_rel_close(&xn, &rounded, -4)) xn = rounded;
      x = xn;
      if (eval_both()) break;
    }
    ++recoveries;
    recovered = true;
    at = kResidual;
  }
}

SnVal bracket_end(const BcdWork* v) {
  static const SnVal kFar = sn_num("9E999");
  const int c = bcd_classify(v);
  if (c == kBcdClassPlusInf) return kFar;
  if (c == kBcdClassMinusInf) return sn_neg(kFar);
  return *v;
}
}  // namespace

bool solven_one_root(const SolveNArgs* args, const BcdWork* x, const BcdWork* c) {
  Newton n;
  n.args = args;
  return one_root(*x, *c, &n);
}

uint16_t solven_newton(int mode, const SolveNArgs* args, const BcdWork* lower, const BcdWork* upper,
                       const BcdWork* start, BcdWork* root, BcdWork* value) {
  if (sn_is_error(*lower)) return sn_error_code(*lower);
  if (sn_is_logical(*lower) || sn_is_logical(*upper)) return 8;
  Newton n;
  n.args = args;
  n.lower = bracket_end(lower);
  n.upper = bracket_end(upper);
  if (!sn_less(n.lower, n.upper)) return 16;
  n.tolerance = args->tolerance;
  n.iteration_limit = mode == 1 ? 40 : 100;
  const uint8_t saved_angle = g_setup_record[SETUP_ANGLE], saved_complex = g_setup_record[SETUP_COMPLEX];
  g_setup_record[SETUP_ANGLE] = args->angle;
  g_setup_record[SETUP_COMPLEX] = args->complex_mode;
  // fixed: SolveN('s start values, tried in this order
  static const char* const kStarts[] = {"0",  "1E-5", "-1E-5", "1E-50", "-1E-50", "1",
                                        "-1", "1E3",  "-1E3",  "1E7",   "-1E7"};
  static const SnVal kFar = sn_num("9E999");
  n.x = *start;
  Outcome outcome = n.attempt();
  for (int index = 0; mode == 0 && outcome == Outcome::kNextStart && index < 14; ++index) {
    if (index < 11) {
      n.x = sn_num(kStarts[index]);
    } else {
      n.x = index == 11 ? n.upper : index == 12 ? n.lower : sn_add(sn_half(n.lower), sn_half(n.upper));
      if (!sn_less(sn_abs(n.x), kFar)) continue;
    }
    outcome = n.attempt();
  }
  uint16_t status = 27;
  if (outcome == Outcome::kFail) {
    status = n.error;
  } else if (outcome == Outcome::kStall) {
    if (n.try_zero() == 0 || n.tidy_root() == 0) {
      n.xn = n.x;
      outcome = n.inside(n.xn) ? Outcome::kFound : Outcome::kNextStart;
    } else if (n.inside(n.xn)) {
      *root = n.xn;
      status = 29;
    }
  } else if (outcome == Outcome::kNextStart && mode == 1 && n.inside(n.xn)) {
    *root = n.xn;
    status = 29;
  }
  if (outcome == Outcome::kFound) {
    n.x = n.xn;
    if (n.eval_both()) {
      *root = n.xn;
      *value = n.residual();
      status = 0;
    }
  }
  g_setup_record[SETUP_ANGLE] = saved_angle;
  g_setup_record[SETUP_COMPLEX] = saved_complex;
  return status;
}

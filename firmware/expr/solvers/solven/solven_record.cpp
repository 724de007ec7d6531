// Recording a root: tidied to a simple value where f is exactly 0 there
// and that is the same root, duplicates refused, the list kept to ten, and
// the periodic rule that ends the forward pass of a trigonometric
// expression early.
#include "firmware/expr/solvers/solven/solven.h"
#include "firmware/expr/solvers/solven/solven_num.h"

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/stored/num_stored.h"
#include <initializer_list>

bool solven_rel_close(const BcdWork* a, const BcdWork* v, int n) {
  SnVal t = sn_sub(*v, *a);
  if (!sn_zero(*a)) t = sn_div(t, *a);
  return sn_finite(t) && sn_exp(t) < n;
}

namespace {
// How close (relative) a root must lie to a recorded one to be looked at
// as the same root.
constexpr int kSameRootExp = -5;
// How far above the noise beside two roots f may rise between them while
// they are one root.
constexpr int kNoiseRatio = 4;

enum class Try { kRoot, kNotRoot, kKeep, kReject };

// f at a tidied value: a root, not one, an evaluation error (keep x), or
// a value that is not a finite number.
Try try_value(const SnVal& t, const SolveNArgs* args) {
  SnVal v = t;
  solven_eval_traced(&v, args);
  if (sn_is_error(v)) return Try::kKeep;
  if (!sn_finite(v)) return Try::kReject;
  return sn_zero(v) ? Try::kRoot : Try::kNotRoot;
}

bool representable(const SnVal& v) {
  BcdReal r;
  num_from_work(&v, &r);
  return !num_is_error_value(&r);
}

// c inside the sign change that brackets the root; true without one.
bool in_bracket(const SnVal& c, const SolveNRecord* rec) { return !rec->lo || sn_within(c, *rec->lo, *rec->hi); }

SnVal magnitude_at(const SnVal& v, const SolveNArgs* args);

// Steps 2-7: the simplest value near x at which f is 0 and that is the
// same root as x (a neighbouring root is never taken for it, nor a value
// outside the sign change that brackets it), or x itself; false when the
// root is to be rejected.
bool tidy(SnVal* x, const SolveNArgs* args, const SolveNRecord* rec) {
  const auto same = [x, args, rec](const SnVal& c) { return in_bracket(c, rec) && solven_one_root(args, x, &c); };
  static const SnVal kE = sn_num("2.71828182845905");
  static const SnVal kPi = sn_num("3.14159265358980");
  static const SnVal k120 = sn_int(120);
  static const SnVal kHundred = sn_int(100);
  // fixed: a root below 1E-7 is tried as 0, otherwise at 3 digits
  const SnVal c = sn_exp(*x) < -7 ? SnVal{} : sn_round(*x, 3);
  if (solven_rel_close(x, &c, -7)) {
    switch (try_value(c, args)) {
      case Try::kKeep:
        return true;
      case Try::kReject:
        solven_trace("Is f(");
        solven_trace_value(&c);
        solven_trace(") undefined?\n");
        return false;
      case Try::kRoot:
        if (representable(c) && same(c)) return *x = c, true;
        break;
      case Try::kNotRoot:
        break;
    }
  }
  if (solven_rel_close(x, &c, -3)) {
    const Try t = try_value(c, args);
    if (t == Try::kKeep) return true;
    if (t == Try::kRoot && representable(c) && same(c)) return *x = c, true;
  }
  if (args->trig && args->angle != 1 && !sn_less(sn_abs(*x), kHundred)) {
    for (int shift : {0, 1, -2}) {
      SnVal r = sn_add(*x, sn_int(shift));
      num_work_round_int(&r);
      if (try_value(r, args) == Try::kRoot && same(r)) return *x = r, true;
    }
  }
  // Multiples of e/120 and pi/120, and square roots of (120 x)^2 / 120^2.
  // t rounded to n digits is an integer only by chance once those digits
  // hold no fraction: every t from 10^n on is one (2004 / e x 120 is 88467
  // to 5 digits). The value tried there is no simpler than x, only another
  // point up to 6E-6 of x away: one of a stretch where f is 0 ((X-2000)
  // (X-2004)^2 expanded), or one where f has no value, which would reject
  // x (a root 0.00066 from the edge of a square root's domain at 1E6).
  SnVal tries[3];
  int count = 0;
  const auto whole = [](const SnVal& v, int digits) { return sn_is_integer(v) && sn_exp(v) < digits - 1; };
  SnVal t = sn_round(sn_mul(sn_div(*x, kE), k120), 5);
  if (whole(t, 5)) tries[count++] = sn_mul(sn_div(t, k120), kE);
  t = sn_round(sn_mul(sn_div(*x, kPi), k120), 8);
  if (whole(t, 8)) tries[count++] = sn_mul(sn_div(t, k120), kPi);
  t = sn_round(sn_mul(sn_mul(k120, *x), sn_mul(k120, *x)), 7);
  if (whole(t, 7)) {
    num_work_sqrt(&t);
    t = sn_div(t, k120);
    tries[count++] = sn_neg_value(*x) ? sn_neg(t) : t;
  }
  for (int i = 0; i < count; ++i) {
    const Try r = try_value(tries[i], args);
    if (r == Try::kKeep) return true;
    if (r == Try::kRoot && representable(tries[i]) && same(tries[i])) return *x = tries[i], true;
    // A simpler value beside a root at a domain's edge (the square root
    // of 120x squared, rounded) may fall outside it: no reason to drop
    // the root x, where f is 0.
    if (r == Try::kReject && !sn_zero(magnitude_at(*x, args))) return false;
  }
  for (int digits : {6, 11}) {
    const SnVal rounded = sn_round(*x, digits);
    if (!solven_rel_close(x, &rounded, -(digits + 1))) continue;
    const Try r = try_value(rounded, args);
    if (r == Try::kKeep) return true;
    if (r == Try::kRoot && same(rounded)) return *x = rounded, true;
  }
  return true;
}
// |f| at v, or undefined where f is not a finite number there.
SnVal magnitude_at(const SnVal& v, const SolveNArgs* args) {
  SnVal f = v;
  solven_eval(&f, args);
  return sn_finite(f) ? sn_abs(f) : sn_undefined();
}

// Two roots found, x and r, lie in one stretch where f is the evaluation's
// noise: f at two points between them is no larger (within kNoiseRatio)
// than the largest |f| a few last digits beside them. Between two distinct
// roots f rises far above that.
bool one_noise_band(const SnVal& x, const SnVal& r, const SolveNArgs* args) {
  SnVal noise{};
  for (const SnVal* p : {&x, &r}) {
    const SnVal unit = sn_digit_unit(*p);
    for (int k : {-10, -1, 1, 10}) {
      const SnVal m = magnitude_at(sn_stored(sn_add(*p, sn_mul(unit, sn_int(k)))), args);
      if (!sn_finite(m)) return false;
      noise = sn_larger(noise, m);
    }
  }
  const SnVal limit = sn_mul(noise, sn_int(kNoiseRatio));
  // Looked at where no evenly spaced roots between them fall (a sawtooth's
  // every third root lies a third of the way on).
  for (const bool larger : {false, true}) {
    const SnVal m = magnitude_at(sn_stored(sn_golden(x, r, larger)), args);
    if (!sn_finite(m) || sn_less(limit, m)) return false;
  }
  return true;
}
}  // namespace

int solven_add_root(const BcdWork* candidate, SolveNRoots* roots, const SolveNArgs* args, const SolveNRecord* rec) {
  SnVal x = *candidate;
  if (!sn_zero(x)) {
    if (!representable(x)) return 0;
    if (!tidy(&x, args, rec)) return 0;
  }
  for (uint32_t i = 0; i < roots->count; ++i) {
    const SnVal& r = roots->v[i];
    if (sn_equal(r, x)) return 0;
    SnVal d = sn_sub(x, r);
    if (!sn_zero(r)) d = sn_div(d, r);
    // fixed: within a relative 1E-12 of a recorded root is a duplicate
    if (sn_exp(d) < -12) return 0;
    // Far from 0 the evaluation's rounding leaves f at noise (or 0) over a
    // stretch around a root, wider than 1E-12 of it, and the scan may find
    // any point of it: one near a recorded root that is the same root at
    // the precision f resolves is no other root.
    if (sn_exp(d) < kSameRootExp && one_noise_band(x, r, args)) return 0;
  }
  if (roots->count >= kSolveNMaxRoots) return 1;
  roots->v[roots->count++] = x;
  *rec->reference_exp = sn_exp(x);
  solven_trace("\n");
  solven_trace("root:");
  solven_trace_value(&x);
  solven_trace("\n");
  *rec->flips = 0;
  if (rec->pass == 0 && rec->last_pass > 0 && args->trig) {
    const bool first_is_start = sn_equal(roots->v[0], rec->start);
    if ((roots->count == 5 && !first_is_start) || (roots->count == 6 && first_is_start)) {
      *rec->restart = x;
      *rec->restart_set = true;
      return 2;
    }
  }
  return roots->count >= kSolveNMaxRoots ? 3 : 1;
}

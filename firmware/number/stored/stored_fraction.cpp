// Fraction forms on stored reals: their parts, the Simp step, the improper
// and reduced forms, and recognition within a tolerance.
#include "firmware/number/exact/exact_fraction.h"
#include "firmware/number/exact/exact_trig.h"
#include "firmware/number/stored/stored_frame.h"

// Zero at start, so the first step lets Simp choose. A later step reuses the stored factor unless
// the caller sets it to zero again.
BcdReal simp_factor{};

namespace {

BcdReal* exact_unary(const BcdReal* x, uint16_t (*run)(BcdWork*), BcdReal* result) {
  if (num_stored_pass_error(result, x)) return result;
  BcdWork w;
  num_to_work_exact(x, &w);
  // The return code is dropped; the result is whatever run leaves in w.
  run(&w);
  num_from_work(&w, result);
  return result;
}

}  // namespace

// On failure numerator and denominator are not written, so callers must test whole for an error
// before reading them.
void num_fraction_parts(const BcdReal* x, BcdReal* whole, BcdReal* numerator, BcdReal* denominator) {
  if (num_stored_pass_error(whole, x)) return;
  BcdWork w;
  num_to_work_exact(x, &w);
  FractionParts p;
  if (num_exact_frac_parts(&w, &p) != 0) {
    num_from_work(&p.whole, whole);  // the error value
    return;
  }
  num_from_work(&p.whole, whole);
  num_from_work(&p.numerator, numerator);
  num_from_work(&p.denominator, denominator);
}

// An error operand returns before simp_factor is read or written.
int num_simp_step(const BcdReal* x, BcdReal* result) {
  if (num_stored_pass_error(result, x)) return 0;
  BcdWork v, n;
  num_to_work_exact(x, &v);
  num_to_work(&simp_factor, &n);
  uint16_t code = num_exact_simp(&n, &v);
  num_from_work(&v, result);
  // The factor is written back before the code is tested, so a failed step can change it too.
  num_from_work(&n, &simp_factor);
  if (code == 0) return 1;
  // Replaces the value stored above, so a 0 return comes with an error value in result.
  num_stored_mark_error(result, code);
  return 0;
}

BcdReal* num_to_improper(const BcdReal* x, BcdReal* result) {
  return exact_unary(x, num_exact_frac_to_improper, result);
}

BcdReal* num_reduce_fraction(const BcdReal* x, BcdReal* result) {
  return exact_unary(x, num_work_reduce_fraction, result);
}

BcdReal* num_to_exact_tol(const BcdReal* x, const BcdReal* tolerance, BcdReal* result) {
  if (num_stored_pass_error(result, x, tolerance)) return result;
  BcdWork w, tol;
  num_to_work_exact(x, &w);
  num_to_work_exact(tolerance, &tol);
  // Works on w in place, and w is stored whether or not a form was found.
  num_exact_recognize(&w, &tol);
  num_from_work(&w, result);
  return result;
}

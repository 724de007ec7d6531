// The zero test scaled to the terms a result was formed from.
#include "firmware/calc/matrix/mat_work.h"
#include "firmware/number/typed/typed.h"

namespace {
// The share of the largest term below which a result is a rounding residue.
constexpr int16_t kResidueExponent = -11;

const CalcValue& share() {
  static const CalcValue s = mat_tiny(kResidueExponent);
  return s;
}

CalcValue modulus(const CalcValue& v) {
  CalcValue a;
  val_abs(&v, &a, kMatMode);
  return a;
}

void add_scaled(CalcValue* sum, const CalcValue& x, const CalcValue& factor) {
  CalcValue p;
  const CalcValue size = modulus(x);
  val_mul(&size, &factor, &p, kMatMode);
  val_add(sum, &p, sum, kMatMode);
}
}  // namespace

void mat_note_term(CalcValue* largest, const CalcValue& term) {
  const CalcValue size = modulus(term);
  if (mat_compare(&size, largest, 7) == 1) *largest = size;
}

bool mat_flush_within(CalcValue* v, const CalcValue& bound) {
  if (val_is_error(v->b) || val_is_error(bound.b)) return false;
  const CalcValue size = modulus(*v);
  if (mat_compare(&size, &bound, 10) != 1) return false;
  *v = mat_small(0);
  return true;
}

bool mat_flush_residue(MatZero test, CalcValue* v, const CalcValue& largest) {
  if (test != MatZero::kResidue) return false;
  CalcValue bound;
  val_mul(&largest, &share(), &bound, kMatMode);
  return mat_flush_within(v, bound);
}

bool mat_flush_residue_of(MatZero test, CalcValue* v, const CalcValue& a, const CalcValue& b) {
  if (test != MatZero::kResidue) return false;
  CalcValue largest = mat_small(0);
  mat_note_term(&largest, a);
  mat_note_term(&largest, b);
  return mat_flush_residue(test, v, largest);
}

void mat_add_share(CalcValue* bound, const CalcValue& term) { add_scaled(bound, term, share()); }

void mat_add_product_bound(CalcValue* bound, const CalcValue& x, const CalcValue& ex, const CalcValue& y,
                           const CalcValue& ey) {
  add_scaled(bound, x, ey);
  add_scaled(bound, y, ex);
}

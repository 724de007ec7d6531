// The zero test scaled to the terms a result was formed from.
#include <cstring>

#include "firmware/calc/matrix/mat_work.h"
#include "firmware/number/tolerance/num_tolerance.h"
#include "firmware/number/typed/typed.h"

namespace {
// The units of the fifteenth digit of the largest term below which a sum
// of a few products is a rounding residue (1E-11 of it).
constexpr uint32_t kResidueUlps = num_digits_ulps(11);
// The share of every term that an error bound takes for its own rounding
// (1E-13 of it): 20 times the worst rounding of a 15-digit operation, so
// that a bound holds with room, yet a constant moved by 0.01 among
// millions is seen.
constexpr uint32_t kBoundUlps = 10;

// The number library's tolerance of a modulus, as a value.
CalcValue tolerance_of(const CalcValue& size, uint32_t ulps) {
  const BcdReal width = num_tolerance(mat_real_part(&size), ulps);
  CalcValue v{};
  std::memcpy(v.b, width.bytes, 12);
  return v;
}

void add_scaled(CalcValue* sum, const CalcValue& x, const CalcValue& factor) {
  CalcValue p;
  const CalcValue size = mat_modulus(x);
  val_mul(&size, &factor, &p, kMatMode);
  val_add(sum, &p, sum, kMatMode);
}
}  // namespace

void mat_note_term(CalcValue* largest, const CalcValue& term) {
  const CalcValue size = mat_modulus(term);
  if (mat_compare(&size, largest, 7) == 1) *largest = size;
}

bool mat_flush_within(CalcValue* v, const CalcValue& bound) {
  if (val_is_error(v->b) || val_is_error(bound.b)) return false;
  const CalcValue size = mat_modulus(*v);
  if (mat_compare(&size, &bound, 10) != 1) return false;
  *v = mat_small(0);
  return true;
}

bool mat_flush_residue(MatZero test, CalcValue* v, const CalcValue& largest) {
  if (test != MatZero::kResidue) return false;
  return mat_flush_within(v, tolerance_of(largest, kResidueUlps));
}

void mat_add_share(CalcValue* bound, const CalcValue& term) {
  const CalcValue share = tolerance_of(mat_modulus(term), kBoundUlps);
  val_add(bound, &share, bound, kMatMode);
}

void mat_add_times(CalcValue* bound, const CalcValue& x, const CalcValue& e) { add_scaled(bound, x, e); }

void mat_add_product_bound(CalcValue* bound, const CalcValue& x, const CalcValue& ex, const CalcValue& y,
                           const CalcValue& ey) {
  add_scaled(bound, x, ey);
  add_scaled(bound, y, ex);
}

CalcValue mat_quotient_bound(const CalcValue& q, const CalcValue& d, const CalcValue& bs, const CalcValue& bd) {
  CalcValue r = bs;
  const CalcValue size = mat_modulus(d);
  mat_add_times(&r, q, bd);
  val_div(&r, &size, &r, kMatMode);
  mat_add_share(&r, q);
  return r;
}

// Sums and products of single surd terms, and the sort, combination,
// normalisation and reciprocal of the pairs and quads they make.
#include <utility>

#include <initializer_list>

#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_util.h"
#include "firmware/number/exact/surd_terms.h"
#include "registry/error_codes.h"

namespace {

bool same(const BcdWork* a, const BcdWork* b) { return bcd_compare(a, b) == kNumCmpEqual; }
bool radicands_equal(const SurdTerm& a, const SurdTerm& b) { return same(&a.radicand, &b.radicand); }
bool zero_coefficient(const SurdTerm& t) { return exact_is_zero(&t.coefficient); }

// x = x * y; the first error code of a chain is kept. A product of 10^15
// or more has been rounded and is no longer the exact integer: error 3.
void mul_into(BcdWork* x, const BcdWork* y, uint16_t* code) {
  // The product is formed even when an earlier step has failed, so callers must test the code
  // before they use x.
  uint16_t c = num_work_mul(x, y);
  if (c == 0 && !exact_int_exact(x)) c = ERR_MATH;
  if (*code == 0) *code = c;
}

// The copy is needed because x is both factor and destination.
void square_into(BcdWork* x, uint16_t* code) {
  const BcdWork y = *x;
  mul_into(x, &y, code);
}

}  // namespace

// Radicand 0 sorts such a term ahead of real ones and lets num_exact_terms_combine treat it as an
// empty place.
void num_exact_term_zero(SurdTerm* t) {
  t->coefficient = exact_const(kExact0);
  t->radicand = exact_const(kExact0);
  t->denominator = exact_const(kExact1);
}

// Cross-multiplies and reduces: 1/4 + 1/6 becomes (6 + 4)/24 = 5/12. The radicands are not
// compared, so the caller must have matched them. After a 0 result a may be partly changed and
// must be dropped.
int num_exact_term_add(SurdTerm* a, const SurdTerm* b) {
  BcdWork c = a->coefficient, c2 = b->coefficient;
  uint16_t code = 0;
  mul_into(&c, &b->denominator, &code);
  // Both cross products need a's old denominator, so it is multiplied only after them.
  mul_into(&c2, &a->denominator, &code);
  if (code == 0) code = num_work_add(&c, &c2);
  // Two exact products can still add up to 10^15 or more, so the sum is checked as well.
  if (code == 0 && !exact_int_exact(&c)) code = ERR_MATH;
  mul_into(&a->denominator, &b->denominator, &code);
  a->coefficient = c;
  if (code == 0) code = num_exact_frac_reduce(&a->coefficient, &a->denominator);
  return code == 0 ? num_exact_term_fits(a) : 0;
}

// Multiplies part by part, then pulls squares out of the new radicand: 2*sqrt(6) times sqrt(3) is
// 2*sqrt(18), which becomes 6*sqrt(2).
int num_exact_term_mul(SurdTerm* a, const SurdTerm* b) {
  uint16_t code = 0;
  mul_into(&a->coefficient, &b->coefficient, &code);
  mul_into(&a->radicand, &b->radicand, &code);
  mul_into(&a->denominator, &b->denominator, &code);
  if (code == 0) code = num_exact_sqrt_simplify(&a->coefficient, &a->radicand);
  if (code == 0) code = num_exact_frac_reduce(&a->coefficient, &a->denominator);
  return code == 0 ? num_exact_term_fits(a) : 0;
}

void num_exact_terms_sort(SurdQuad* q) {
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (bcd_compare(&q->term[j].radicand, &q->term[i].radicand) == kNumCmpLess) std::swap(q->term[i], q->term[j]);
}

// The four terms must shrink to two radicands at most, or the result is 0 and the caller falls
// back to decimals. (1 + sqrt(2))(3 + sqrt(2)) sorts to radicands 1, 1, 2, 2 and gives 5 +
// 4*sqrt(2).
int num_exact_terms_combine(SurdQuad* q) {
  num_exact_terms_sort(q);
  SurdTerm* t = q->term;
  // After the sort equal radicands are neighbours, so these three comparisons find each run.
  bool e01 = radicands_equal(t[0], t[1]), e12 = radicands_equal(t[1], t[2]), e23 = radicands_equal(t[2], t[3]);
  bool r0_zero = exact_is_zero(&t[0].radicand);
  if (r0_zero && exact_is_zero(&t[1].radicand)) {
    t[0] = t[2];
    t[1] = t[3];
  } else if (r0_zero && e12) {
    // If t[3] has this radicand too, it is left for the last rule below to add.
    if (!num_exact_term_add(&t[1], &t[2])) return 0;
    t[0] = t[1];
    t[1] = t[3];
  } else if (r0_zero && e23) {
    if (!num_exact_term_add(&t[2], &t[3])) return 0;
    t[0] = t[1];
    t[1] = t[2];
  } else if (r0_zero) {
    // One zero term and three different radicands cannot fit in a pair.
    return 0;
  } else if (e01 && e12) {
    if (!num_exact_term_add(&t[0], &t[1]) || !num_exact_term_add(&t[0], &t[2])) return 0;
    t[1] = t[3];
  } else if (e01 && e23) {
    if (!num_exact_term_add(&t[0], &t[1]) || !num_exact_term_add(&t[2], &t[3])) return 0;
    t[1] = t[2];
  } else if (e01) {
    // Three radicands are present here, so the sum fits only if the equal terms cancel, as sqrt(2)
    // and -sqrt(2) do beside sqrt(3) and sqrt(5).
    if (!num_exact_term_add(&t[0], &t[1]) || !zero_coefficient(t[0])) return 0;
    t[0] = t[2];
    t[1] = t[3];
  } else if (e12 && e23) {
    if (!num_exact_term_add(&t[1], &t[2]) || !num_exact_term_add(&t[1], &t[3])) return 0;
  } else if (e12) {
    if (!num_exact_term_add(&t[1], &t[2]) || !zero_coefficient(t[1])) return 0;
    t[1] = t[3];
  } else if (e23) {
    // Once the last two cancel, t[0] and t[1] already hold the answer.
    if (!num_exact_term_add(&t[2], &t[3]) || !zero_coefficient(t[2])) return 0;
  } else {
    return 0;
  }
  // The after-rules: zero terms to the front as the zero term, equal
  // radicands summed into term 1.
  if (zero_coefficient(t[0])) num_exact_term_zero(&t[0]);
  // A lone term has to end in term 1, where num_exact_surd_build looks for a rational. (1 +
  // sqrt(2)) - sqrt(2) leaves 1 in t[0], and moving it lets the result become the integer 1.
  if (zero_coefficient(t[1])) {
    t[1] = t[0];
    num_exact_term_zero(&t[0]);
  }
  if (radicands_equal(t[0], t[1])) {
    int fits = num_exact_term_add(&t[1], &t[0]);
    num_exact_term_zero(&t[0]);
    return fits;
  }
  return 1;
}

uint16_t num_exact_terms_normalize(SurdPair* p) {
  for (SurdTerm& t : p->term) {
    uint16_t code = num_exact_sqrt_simplify(&t.coefficient, &t.radicand);
    if (code == 0) code = num_exact_frac_reduce(&t.coefficient, &t.denominator);
    if (code) {
      // Callers look for the error in term 0, so a failure in term 1 is copied there; an error
      // value already present is kept.
      if (&t != &p->term[0]) p->term[0].coefficient = t.coefficient;
      if (!exact_is_error(&p->term[0].coefficient)) num_work_set_error(&p->term[0].coefficient, code);
      return code;
    }
  }
  // Simplifying can reverse the order: sqrt(3) and sqrt(8) become sqrt(3) and 2*sqrt(2), so the
  // radicands are compared only now.
  if (bcd_compare(&p->term[0].radicand, &p->term[1].radicand) == kNumCmpGreater) std::swap(p->term[0], p->term[1]);
  return 0;
}

uint16_t num_exact_terms_reciprocal(SurdPair* p) {
  SurdTerm& t0 = p->term[0];
  SurdTerm& t1 = p->term[1];
  uint16_t code = 0;
  // A single term needs no conjugate: 1 / (2*sqrt(3)/5) becomes 5*sqrt(3)/6, and term 0 stays
  // zero.
  if (zero_coefficient(t0)) {
    if (zero_coefficient(t1) || exact_is_zero(&t1.radicand)) return num_work_set_error(&t0.coefficient, ERR_MATH);
    // d1 * sqrt(r1) / (c1 * r1)
    BcdWork c = t1.denominator;
    mul_into(&t1.denominator, &t1.radicand, &code);
    BcdWork d = t1.coefficient;
    mul_into(&d, &t1.radicand, &code);
    t1.coefficient = c;
    t1.denominator = d;
    if (code == 0) code = num_exact_frac_reduce(&t1.coefficient, &t1.denominator);
    return code ? num_work_set_error(&t0.coefficient, code) : 0;
  }
  // Times the conjugate: A = (d0 d1)^2, B = (c0 d1)^2 r0 - (c1 d0)^2 r1.
  BcdWork A = t0.denominator, B = t0.coefficient, B1 = t1.coefficient;
  // With x and y the two terms, 1/(x + y) = (x - y)/(x^2 - y^2), and x^2 - y^2 is B/A. For 3 +
  // sqrt(2), A is 1 and B is 9 - 2 = 7, giving 3/7 - sqrt(2)/7.
  mul_into(&A, &t1.denominator, &code);
  square_into(&A, &code);
  mul_into(&B, &t1.denominator, &code);
  square_into(&B, &code);
  mul_into(&B, &t0.radicand, &code);
  mul_into(&B1, &t0.denominator, &code);
  square_into(&B1, &code);
  mul_into(&B1, &t1.radicand, &code);
  if (code == 0) code = num_work_sub(&B, &B1);
  if (code == 0 && !exact_int_exact(&B)) code = ERR_MATH;
  // B becomes a factor of both denominators, so zero has to stop here.
  if (code == 0 && exact_is_zero(&B)) code = ERR_MATH;
  // Reducing A/B first keeps the next products further below 10^15. For 3/2 + sqrt(2)/2, 16/28
  // shrinks to 4/7, and term 0 becomes 12/14 = 6/7.
  if (code == 0) code = num_exact_frac_reduce(&A, &B);
  for (SurdTerm* t : {&t0, &t1}) {
    mul_into(&t->coefficient, &A, &code);
    mul_into(&t->denominator, &B, &code);
    if (code == 0) code = num_exact_frac_reduce(&t->coefficient, &t->denominator);
  }
  // Only term 1 changes sign, which makes the conjugate.
  if (code == 0) code = num_work_negate(&t1.coefficient);
  return code ? num_work_set_error(&t0.coefficient, code) : 0;
}

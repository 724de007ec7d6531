// Crout's decomposition: columns of L and rows of U in turn, a pivot search
// and a break poll for every column after the first.
#include "firmware/calc/matrix/mat_lu.h"

#include "firmware/calc/matrix/mat_work.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"

namespace {

CalcValue elem(const CalcValue* m, uint32_t i, uint32_t j) {
  CalcValue e;
  mat_get(m, i * val_rows(m) + j, &e);
  return e;
}

void put(const CalcValue* m, uint32_t i, uint32_t j, const CalcValue& v) { mat_put(m, i * val_rows(m) + j, &v); }

// s - sum over m < upto of a(i, m) x a(m, j), each product subtracted in turn.
CalcValue minus_products(const CalcValue* m, CalcValue s, uint32_t i, uint32_t j, uint32_t upto) {
  for (uint32_t k = 0; k < upto; ++k) {
    CalcValue x = elem(m, i, k), y = elem(m, k, j), p;
    val_mul(&x, &y, &p, kMatMode);
    val_sub(&s, &p, &s, kMatMode);
  }
  return s;
}

// s - sum over m = from..to-1 of a(i, m) x v(m), v an n-entry list.
CalcValue minus_products_of(const CalcValue* a, const CalcValue* v, CalcValue s, uint32_t i, uint32_t from,
                            uint32_t to) {
  for (uint32_t m = from; m < to; ++m) {
    CalcValue x = elem(a, i, m), y, p;
    mat_get(v, m, &y);
    val_mul(&x, &y, &p, kMatMode);
    val_sub(&s, &p, &s, kMatMode);
  }
  return s;
}

// The residue test's companion of the decomposition: bound(i, j) estimates
// how far the stored a(i, j) may lie from its exact value, from a share of
// every term it was formed from and the bounds of its factors, so that a
// pivot formed after a cancellation is judged with what it inherited.
class Bounds {
 public:
  explicit Bounds(const CalcValue* m) : n_(val_rows(m)) {
    if (!mat_new(&b_, kValMatrixKind, n_, n_, false)) return;
    const CalcValue zero = mat_small(0);
    for (uint32_t k = 0; k < n_ * n_; ++k) mat_put(&b_, k, &zero);
    ready_ = true;
  }
  ~Bounds() {
    if (ready_) mat_free_block(&b_);
  }
  Bounds(const Bounds&) = delete;
  Bounds& operator=(const Bounds&) = delete;
  bool ready() const { return ready_; }
  const CalcValue* record() const { return &b_; }
  CalcValue at(uint32_t i, uint32_t j) const { return elem(&b_, i, j); }
  void set(uint32_t i, uint32_t j, const CalcValue& v) const { put(&b_, i, j, v); }

  // a(i, j) - sum over k < upto of a(i, k) x a(k, j) with its bound; the
  // result is an exact zero when it does not exceed its bound.
  CalcValue minus_products(const CalcValue* m, uint32_t i, uint32_t j, uint32_t upto, CalcValue* bound) const {
    CalcValue s = elem(m, i, j);
    *bound = at(i, j);
    mat_add_share(bound, s);
    for (uint32_t k = 0; k < upto; ++k) {
      CalcValue x = elem(m, i, k), y = elem(m, k, j), p;
      val_mul(&x, &y, &p, kMatMode);
      mat_add_share(bound, p);
      mat_add_product_bound(bound, x, at(i, k), y, at(k, j));
      val_sub(&s, &p, &s, kMatMode);
    }
    mat_flush_within(&s, *bound);
    return s;
  }

 private:
  uint32_t n_;
  CalcValue b_{};
  bool ready_ = false;
};

}  // namespace

int mat_pivot_column(CalcValue* perm, int32_t* swaps, CalcValue* m, uint32_t k, const CalcValue* companion) {
  if (val_is_error(m->b)) return 0;
  // the error code only: the matrix record keeps its handle to be freed
  if (val_is_error(perm->b)) return mat_mark_error(m, perm->b[1]), 0;
  const uint32_t n = val_rows(m);
  CalcValue best = mat_modulus(elem(m, k, k));
  uint32_t p = k;
  for (uint32_t i = k + 1; i < n; ++i) {
    const CalcValue a = mat_modulus(elem(m, i, k));
    const int greater = mat_compare(&a, &best, 7);
    if (greater < 0) return mat_mark_error(m, 3), 0;
    if (greater == 1) best = a, p = i;
  }
  const CalcValue threshold = mat_tiny(-99);
  const int singular = mat_compare(&threshold, &best, 7);
  if (singular < 0) return mat_mark_error(m, 3), 0;
  if (singular == 1) return mat_mark_error(m, 3), 2;
  if (p != k) {
    ++*swaps;
    for (uint32_t j = 0; j < n; ++j) mat_swap_elems(m, k * n + j, p * n + j);
    if (companion)
      for (uint32_t j = 0; j < n; ++j) mat_swap_elems(companion, k * n + j, p * n + j);
    mat_swap_elems(perm, k, p);
  }
  return val_is_error(m->b) ? 0 : 1;
}

namespace {

// The decomposition with the residue test (see Bounds): the same steps,
// every element of L and the last one tested against its bound.
int decompose_with_bounds(CalcValue* m, CalcValue* perm, int32_t* swaps) {
  const uint32_t n = val_rows(m);
  Bounds bounds(m);
  if (!bounds.ready()) return mat_mark_error(m, 4), 0;
  const CalcValue a00 = elem(m, 0, 0), zero = mat_small(0);
  for (uint32_t j = 1; j < n; ++j) {
    CalcValue q, a = elem(m, 0, j);
    val_div_frac(&a, &a00, &q, kMatMode);
    put(m, 0, j, q);
    CalcValue b = zero;
    mat_add_share(&b, q);
    bounds.set(0, j, b);
  }
  CalcValue bound;
  for (uint32_t k = 1; k + 1 < n; ++k) {
    for (uint32_t i = k; i < n; ++i) {
      put(m, i, k, bounds.minus_products(m, i, k, k, &bound));
      bounds.set(i, k, bound);
    }
    const int pivot = mat_pivot_column(perm, swaps, m, k, bounds.record());
    if (pivot != 1) return pivot;
    if (mat_poll_break()) return mat_mark_error(m, 1), 0;
    const CalcValue akk = elem(m, k, k);
    for (uint32_t j = k + 1; j < n; ++j) {
      CalcValue s = elem(m, k, j);
      bound = bounds.at(k, j);
      mat_add_share(&bound, s);
      s = minus_products(m, s, k, j, k);
      CalcValue q;
      val_div_frac(&s, &akk, &q, kMatMode);
      if (val_is_error(q.b)) return mat_mark_error(m, mat_error_code(&q)), 0;
      for (uint32_t t = 0; t < k; ++t)
        mat_add_product_bound(&bound, elem(m, k, t), bounds.at(k, t), elem(m, t, j), bounds.at(t, j));
      put(m, k, j, q);
      bounds.set(k, j, mat_quotient_bound(q, akk, bound, bounds.at(k, k)));
    }
  }
  if (n >= 2) put(m, n - 1, n - 1, bounds.minus_products(m, n - 1, n - 1, n - 1, &bound));
  const CalcValue last = mat_modulus(elem(m, n - 1, n - 1));
  const int is_zero = mat_compare(&last, &zero, 5);
  if (is_zero == 1 || (is_zero < 0 && mat_is_cplx(m))) return mat_mark_error(m, 3), 2;
  return 1;
}

}  // namespace

int mat_lu_decompose(CalcValue* m, CalcValue* perm, int32_t* swaps, MatZero test) {
  if (test == MatZero::kResidue) return decompose_with_bounds(m, perm, swaps);
  const uint32_t n = val_rows(m);
  const bool cplx = mat_is_cplx(m);
  const CalcValue zero = mat_small(0);
  // first row of U
  const CalcValue a00 = elem(m, 0, 0);
  for (uint32_t j = 1; j < n; ++j) {
    CalcValue q, a = elem(m, 0, j);
    val_div_frac(&a, &a00, &q, kMatMode);
    put(m, 0, j, q);
  }
  for (uint32_t k = 1; k + 1 < n; ++k) {
    for (uint32_t i = k; i < n; ++i) put(m, i, k, minus_products(m, elem(m, i, k), i, k, k));
    const int pivot = mat_pivot_column(perm, swaps, m, k);
    if (pivot != 1) return pivot;
    if (mat_poll_break()) return mat_mark_error(m, 1), 0;
    const CalcValue akk = elem(m, k, k);
    const CalcValue size = cplx ? mat_modulus(akk) : akk;
    for (uint32_t j = k + 1; j < n; ++j) {
      const CalcValue s = minus_products(m, elem(m, k, j), k, j, k);
      const int is_zero = mat_compare(&size, &zero, 5);
      if (is_zero < 0) return mat_mark_error(m, 3), 0;
      CalcValue q = zero;
      if (!is_zero) val_div_frac(&s, &akk, &q, kMatMode);
      put(m, k, j, q);
    }
  }
  if (n >= 2) put(m, n - 1, n - 1, minus_products(m, elem(m, n - 1, n - 1), n - 1, n - 1, n - 1));
  const CalcValue last = mat_modulus(elem(m, n - 1, n - 1));
  const int is_zero = mat_compare(&last, &zero, 5);
  // A real element that became an error value travels on as its error.
  if (is_zero == 1 || (is_zero < 0 && cplx)) return mat_mark_error(m, 3), 2;
  return 1;
}

void mat_lu_substitute(const CalcValue* lu, const CalcValue* c, CalcValue* y, CalcValue* x) {
  const uint32_t n = val_rows(lu);
  for (uint32_t i = 0; i < n; ++i) {
    CalcValue s;
    mat_get(c, i, &s);
    const CalcValue sum = minus_products_of(lu, y, s, i, 0, i);
    CalcValue d = elem(lu, i, i), q;
    val_div_frac(&sum, &d, &q, kMatMode);
    mat_put(y, i, &q);
  }
  for (uint32_t i = n; i-- > 0;) {
    CalcValue s;
    mat_get(y, i, &s);
    s = minus_products_of(lu, x, s, i, i + 1, n);
    val_trim_digits(&s, &s);
    mat_put(x, i, &s);
  }
}

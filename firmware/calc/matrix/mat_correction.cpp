// The residual of a linear system's solution in 23 digits, and the
// correction added to the solution.
#include "firmware/calc/matrix/mat_correction.h"

#include <cstring>

#include "firmware/calc/matrix/mat_work.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/tolerance/num_tolerance.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/work/work_frame.h"

namespace {
// A correction below this share of its element moves none of its shown
// digits: 1E-12 of it.
constexpr uint32_t kSettledUlps = num_digits_ulps(12);

struct ExtPair {
  BcdExt re, im;
};

// The plain decimal value of a stored part (an exact form as its decimal).
BcdExt ext_of(const BcdReal& part) {
  BcdWork w;
  num_to_work(&part, &w);
  BcdExt x;
  bcd_unpack(&w, &x);
  return x;
}

void parts_of(const CalcValue& v, BcdReal* re, BcdReal* im) {
  *re = mat_real_part(&v);
  *im = BcdReal{};
  if (val_is_complex(v.b)) std::memcpy(im->bytes, v.b + 12, 12);
}

ExtPair element(const CalcValue* m, uint32_t k) {
  CalcValue v;
  mat_get(m, k, &v);
  BcdReal re, im;
  parts_of(v, &re, &im);
  return {ext_of(re), ext_of(im)};
}

// acc -= p * q (both 23-digit; the product cut to 23 digits).
void subtract_product(BcdExt* acc, const BcdExt& p, const BcdExt& q) {
  BcdExt t = p;
  bcd_mul(&t, &q);
  bcd_sub(acc, &t);
}

// The 23-digit value rounded once to a stored part; false when it is no
// finite number.
bool finish(BcdExt v, BcdReal* out) {
  BcdWork w;
  if (work_finish(&v, &w, true)) return false;
  num_from_work(&w, out);
  return true;
}

bool is_exact(const CalcValue& v) {
  BcdReal re, im;
  parts_of(v, &re, &im);
  return num_is_exact(&re) || num_is_exact(&im);
}
}  // namespace

uint16_t mat_residual(const CalcValue* a, const CalcValue* b, const CalcValue* x, CalcValue* r) {
  const uint32_t n = val_rows(a);
  const bool cplx = mat_is_cplx(a) || mat_is_cplx(b) || mat_is_cplx(x);
  CalcValue out;
  if (!mat_new(&out, kValMatrixKind, n, 1, cplx)) return 4;
  for (uint32_t i = 0; i < n; ++i) {
    ExtPair acc = element(b, i);
    for (uint32_t j = 0; j < n; ++j) {
      const ExtPair e = element(a, i * n + j), xj = element(x, j);
      // (e.re + i e.im)(x.re + i x.im)
      subtract_product(&acc.re, e.re, xj.re);
      BcdExt cross = e.im;
      bcd_negate(&cross.bytes[12]);
      subtract_product(&acc.re, cross, xj.im);
      subtract_product(&acc.im, e.re, xj.im);
      subtract_product(&acc.im, e.im, xj.re);
    }
    BcdReal re, im;
    CalcValue v;
    if (!finish(acc.re, &re) || !finish(acc.im, &im) || cplx_make(&re, &im, &v)) {
      mat_free_block(&out);
      return 3;
    }
    mat_put(&out, i, &v);
  }
  *r = out;
  return 0;
}

bool mat_all_zero(const CalcValue* r) {
  const uint32_t n = val_rows(r);
  for (uint32_t i = 0; i < n; ++i) {
    CalcValue v;
    mat_get(r, i, &v);
    BcdReal re, im;
    parts_of(v, &re, &im);
    if (!num_is_zero(re) || !num_is_zero(im)) return false;
  }
  return true;
}

bool mat_add_correction(CalcValue* x, const CalcValue* d) {
  const uint32_t n = val_rows(x);
  bool settled = true;
  for (uint32_t i = 0; i < n; ++i) {
    CalcValue xi, di;
    mat_get(x, i, &xi);
    if (is_exact(xi)) continue;
    mat_get(d, i, &di);
    CalcValue sum;
    val_add(&xi, &di, &sum, kMatMode);
    if (val_is_error(sum.b)) continue;
    const CalcValue step = mat_modulus(di), size = mat_modulus(sum);
    settled &= num_near_zero(mat_real_part(&step), mat_real_part(&size), kSettledUlps);
    mat_put(x, i, &sum);
  }
  return settled;
}

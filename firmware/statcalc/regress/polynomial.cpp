// Least-squares polynomials of degree 1 to 4. The line is the linear core;
// the quadratic is solved on centred and scaled data in 23 digits
// (quadratic_fine.h); the cubic and quartic solve the normal equations built
// from power sums of the data as they are.
#include <cstring>
#include <initializer_list>

#include "firmware/number/typed/typed_block.h"
#include "firmware/statcalc/regress/quadratic_fine.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statcalc/regress/reg_services.h"
#include "firmware/statcalc/regress/reg_shared.h"
#include "firmware/statcalc/regress/regress.h"
#include "firmware/storage/workblock/workblock.h"

namespace {

using reg::add;
using reg::mul;
using reg::sub;

constexpr uint16_t kInfinitelyMany = 70, kInvalidSetting = 69;

// The work blocks of one fit, returned together on every way out.
struct Blocks {
  uint32_t u = 0, v = 0, m = 0, r = 0, x = 0;
  void free_data() {
    for (uint32_t* h : {&u, &v})
      if (*h) var_free(*h), *h = 0;
  }
  ~Blocks() {
    free_data();
    for (uint32_t h : {m, r, x})
      if (h) var_free(h);
  }
};

uint32_t new_matrix(uint32_t rows, uint32_t cols, CalcValue* ref) {
  const uint32_t h = var_alloc(12 * rows * cols);
  if (!h) return 0;
  std::memset(var_work_block_ptr(h), 0, 12 * rows * cols);
  val_set_ref(ref, kValMatrixKind, static_cast<uint16_t>(rows), static_cast<uint16_t>(cols), h, false);
  return h;
}

BcdReal* at(uint32_t h) { return static_cast<BcdReal*>(var_work_block_ptr(h)); }

int line(const ListRef* x, const ListRef* y, const ListRef* freq, ListRef* slot) {
  if (!reg_linear_core(x, y, freq, slot)) return 0;
  BcdReal* e = reg_list_elements(slot);
  for (uint32_t k = 0; k < kRegResultCount; ++k) e[k] = reg::fx(reg::kFnTrim, e[k]);
  return 1;
}

}  // namespace

int reg_polynomial(const ListRef* x, const ListRef* y, const ListRef* freq, int degree, ListRef* slot) {
  reg_arm_break();
  if (uint16_t e = reg_check_lists(x, y, freq)) return reg_fail(slot, e);
  const uint32_t n = listref_count(*x);
  if ((freq && listref_count(*freq) != n) || listref_count(*y) != n) return reg_fail(slot, 9);
  if (degree < 1 || degree > 4) return reg_fail(slot, 3);
  const uint32_t d = static_cast<uint32_t>(degree);
  if (n <= d) return reg_fail(slot, 79);
  if (d == 1) return line(x, y, freq, slot);

  Blocks b;
  b.u = var_alloc(12 * n);
  b.v = b.u ? var_alloc(12 * n) : 0;
  if (!b.v) return reg_fail(slot, 4);
  BcdReal max_x, min_x, max_y, min_y{};
  if (!reg_list_max_min(x, &max_x, &min_x)) return reg_fail_with(slot, min_x);
  if (reg::is_zero(sub(max_x, min_x))) return reg_fail(slot, 3);
  if (d == 2 && !reg_list_max_min(y, &max_y, &min_y)) return reg_fail_with(slot, min_y);
  for (uint32_t i = 0; i < n; ++i) {
    at(b.u)[i] = d == 2 ? sub(reg::elem(*x, i), min_x) : reg::elem(*x, i);
    at(b.v)[i] = d == 2 ? sub(reg::elem(*y, i), min_y) : reg::elem(*y, i);
    if (reg_poll()) return reg_fail(slot, 1);
  }
  const uint32_t result = reg_new_list(kRegResultCount, slot);
  if (!result) return reg_fail(slot, 4);
  auto fail = [&](const BcdReal& error) { return reg_drop_list(slot, error); };
  CalcValue m{}, r{}, c{};
  b.m = new_matrix(d + 1, d + 1, &m);
  b.r = b.m ? new_matrix(d + 1, 1, &r) : 0;
  if (!b.r) return fail(reg::error(4));
  if (reg_poll()) return fail(reg::error(1));

  BcdReal count = reg::integer(static_cast<int32_t>(n));
  if (freq) {
    uint32_t positive = 0;
    count = BcdReal{};
    for (uint32_t i = 0; i < n; ++i) {
      const BcdReal f = reg::elem(*freq, i);
      const int sign = num_sign(&f);
      if (sign == kNum3FirstGreater) return fail(reg::error(16));
      if (sign == kNum3FirstSmaller) ++positive;
      count = add(count, f);
      if (reg::is_error(count)) return fail(count);
    }
    if (positive <= d) return fail(reg::error(79));
  }
  if (d == 2) {
    b.free_data();
    BcdReal* out = reg_list_elements(slot);
    if (uint16_t code = reg_quadratic_fine(x, y, freq, count, out)) return fail(reg::error(code));
    return reg_trim_list(slot);
  }
  auto weight = [&](uint32_t i) { return freq ? reg::elem(*freq, i) : reg::integer(1); };
  // S_k = sum of f_i * U_i^k, each finished sum as the fraction it rounds.
  auto power_sum = [&](int k, bool times_v, BcdReal* out) {
    BcdReal s{};
    for (uint32_t i = 0; i < n; ++i) {
      BcdReal p = reg::integer(1);
      if (k > 0) reg_int_power(&at(b.u)[i], k, &p);
      if (times_v) p = mul(p, at(b.v)[i]);
      s = add(s, mul(weight(i), p));
      if (reg::is_error(s)) break;
    }
    *out = reg::fx(reg::kFnFraction, s);
    return !reg::is_error(*out);
  };
  const uint32_t side = d + 1;
  auto cell = [&](uint32_t row, uint32_t col) -> BcdReal& { return at(b.m)[row * side + col]; };
  cell(d, d) = count;
  for (uint32_t k = 1; k <= d; ++k)
    if (!power_sum(static_cast<int>(k), false, &cell(d, d - k))) return fail(cell(d, d - k));
  for (uint32_t j = d; j-- > 0;) {
    if (reg_poll()) return fail(reg::error(1));
    for (uint32_t col = d; col >= 1; --col) cell(j, col) = cell(j + 1, col - 1);
    if (!power_sum(static_cast<int>(2 * d - j), false, &cell(j, 0))) return fail(cell(j, 0));
  }
  for (uint32_t j = d + 1; j-- > 0;) {
    if (reg_poll()) return fail(reg::error(1));
    if (!power_sum(static_cast<int>(d - j), true, &at(b.r)[j])) return fail(at(b.r)[j]);
  }
  b.free_data();
  uint16_t code = reg_solve(side, &m, &r, &c);
  if (val_kind(&c) == ValKind::Matrix && val_handle(&c) & kWorkHandleFlag) b.x = val_handle(&c);
  if (code) return fail(reg::error(code == kInfinitelyMany ? kInvalidSetting : code));
  BcdReal coef[5];
  for (uint32_t k = 0; k <= d; ++k) {
    coef[k] = at(b.x)[k];
    if (reg::is_error(coef[k])) return fail(coef[k]);
    coef[k] = reg::fx(reg::kFnTrim, reg::fx(reg::kFnPlain, coef[k]));
  }
  BcdReal* out = reg_list_elements(slot);
  for (uint32_t k = 0; k <= d; ++k) out[k] = coef[k];
  return reg_trim_list(slot);
}

/*
 * Runs list sums through the CalcValue arithmetic one element at a time, errors travelling as
 * values in out beside a return of 0. The x*y sum uses the plain sum to vet its frequencies, and
 * the mean builds on the count and the plain sum, each handing a helper's error on unchanged. The
 * Seq( check stands apart and works on three reals alone.
 */
#include "firmware/statcalc/regress/list_sums.h"

#include <initializer_list>

#include "firmware/number/typed/typed.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"

namespace {

constexpr uint32_t kListMax = 999;

// Returns 0 so that a caller can set the error and leave in one statement.
int fail(CalcValue* out, uint16_t code) {
  *out = CalcValue{};
  val_set_err(out, code);
  return 0;
}

// Element i of a list as a value, the imaginary part with it.
CalcValue element(const ListRef& list, uint32_t i) {
  const CalcValue v = reg::value_of(list);
  CalcValue e{};
  const uint8_t* block = val_block(&v);
  if (!block)
    val_set_err(&e, 4);
  else
    val_elem_get(&v, block, i, &e);
  return e;
}

int sum_xy(const ListRef* x, const ListRef* y, const ListRef* freq, CalcValue* out) {
  reg_arm_break();
  // freq may be null, hence the test of l; the first list in error supplies the code.
  for (const ListRef* l : {x, y, freq})
    if (l && val_is_error(l->b)) return fail(out, l->b[1]);
  const uint32_t n = listref_count(*x);
  if (listref_count(*y) != n || (freq && listref_count(*freq) != n)) return fail(out, 9);
  if (freq) {
    CalcValue total;
    if (!list_sum_plain(freq, &total)) return *out = total, 0;
    // The total is tested before the signs, so frequencies 1 and -1 give 79, not 16.
    if (reg::is_zero(reg::real_of(total))) return fail(out, 79);
    for (uint32_t i = 0; i < n; ++i) {
      const BcdReal f = reg::elem(*freq, i);
      if (num_sign(&f) == kNum3FirstGreater) return fail(out, 16);
    }
  }
  CalcValue s{};
  for (uint32_t i = 0; i < n; ++i) {
    const CalcValue xi = element(*x, i), yi = element(*y, i);
    CalcValue p, t;
    val_mul(&xi, &yi, &p, 0);
    if (freq) {
      const CalcValue fi = element(*freq, i);
      val_mul(&p, &fi, &t, 0);
      p = t;
    }
    val_add(&s, &p, &t, 0);
    s = t;
    // Stopping here keeps the first error met as the result.
    if (val_is_error(s.b)) return *out = s, 0;
    if (reg_poll()) return fail(out, 1);
  }
  val_trim_digits(&s, out);
  return val_is_error(out->b) ? 0 : 1;
}

}  // namespace

int stat_sum_xy(const ListRef* x, const ListRef* y, CalcValue* out) { return sum_xy(x, y, nullptr, out); }

int stat_sum_xy_freq(const ListRef* x, const ListRef* y, const ListRef* freq, CalcValue* out) {
  return sum_xy(x, y, freq, out);
}

int list_count_value(const ListRef* list, CalcValue* out) {
  if (val_is_error(list->b)) return fail(out, list->b[1]);
  if (val_is_complex(list->b)) return fail(out, 25);
  const uint32_t n = listref_count(*list);
  if (n == 0 || n > kListMax) return fail(out, 9);
  *out = reg::value_of(reg::integer(static_cast<int32_t>(n)));
  return 1;
}

int list_sum_plain(const ListRef* list, CalcValue* out) {
  if (val_is_error(list->b)) return fail(out, list->b[1]);
  if (val_is_complex(list->b)) return fail(out, 25);
  CalcValue s{};
  for (uint32_t i = 0; i < listref_count(*list); ++i) {
    const CalcValue e = reg::value_of(reg::elem(*list, i));
    CalcValue t;
    val_add(&s, &e, &t, 0);
    s = t;
  }
  *out = s;
  return val_is_error(s.b) ? 0 : 1;
}

int list_mean_plain(const ListRef* list, CalcValue* out) {
  CalcValue n, s;
  // Counting first stops an empty list with 9 before the division could meet a zero count.
  if (!list_count_value(list, &n)) return *out = n, 0;
  if (!list_sum_plain(list, &s)) return *out = s, 0;
  val_div(&s, &n, out, 0);
  return val_is_error(out->b) ? 0 : 1;
}

int list_seq_check(const BcdReal* start, const BcdReal* end, const BcdReal* step, uint16_t* error) {
  *error = 0;
  for (const BcdReal* x : {start, end, step})
    if (val_is_complex(x->bytes)) *error = 67;
  if (*error) return 0;
  // FirstGreater means end lies above start, whereas num_sign gives FirstSmaller for a positive
  // step, so the matching pairs look opposite. From 1 to 10, step 2 passes and step -2 gives 76.
  const int direction = num_compare3(end, start);
  const int sign = num_sign(step);  // 2 negative, 4 positive, 1 zero
  if (direction == kNum3Error || sign == kNum3Error)
    *error = 8;
  else if (direction == kNum3FirstGreater)
    *error = sign == kNum3FirstSmaller ? 0 : 76;
  else if (direction == kNum3FirstSmaller)
    *error = sign == kNum3FirstGreater ? 0 : 76;
  else
    *error = sign == kNum3Equal ? 76 : 0;
  return *error ? 0 : 1;
}

// The modes of a list: equal values merged with their frequencies, the
// largest frequency found, and every value that has it.
#include <cstring>

#include "firmware/stat/lists/stat_lists.h"
#include "firmware/statcalc/regress/graph_stats.h"
#include "firmware/statcalc/regress/list_sums.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statcalc/regress/reg_services.h"
#include "firmware/storage/workblock/workblock.h"
#include "registry/error_codes.h"

namespace {

// Below every value a list holds: marks a frequency merged into another.
BcdReal sentinel() { return reg::parse("-9.99999999999999E99"); }

uint16_t fail(CalcValue* out, uint16_t code) {
  *out = CalcValue{};
  val_set_err(out, code);
  return code;
}

// List n of the current list file, real and not empty: 0, or its code.
// The Spreadsheet's calculations pass their work lists 27 and 28.
uint16_t real_list(int32_t n, ListRef* list) {
  CalcValue v;
  if (n < 1 || n > 255 || !reg_find_list(0, static_cast<uint16_t>(n), &v)) return ERR_NO_DATA;
  *list = reg::listref_of(v);
  if (listref_count(*list) == 0) return ERR_NO_DATA;
  return val_is_complex(list->b) ? 25 : 0;
}

// Equal digit for digit: values that differ in their last digits are
// distinct modes.
bool same_value(const BcdReal& a, const BcdReal& b) {
  return reg::same(reg::fx(reg::kFnPlain, a), reg::fx(reg::kFnPlain, b));
}

}  // namespace

uint16_t stat_mode(int32_t data, int32_t freq, CalcValue* out) {
  reg_arm_break();
  ListRef x{}, f{};
  if (uint16_t e = real_list(data, &x)) return fail(out, e);
  const uint32_t n = listref_count(x);
  if (freq) {
    if (uint16_t e = real_list(freq, &f)) return fail(out, e);
    if (listref_count(f) != n) return fail(out, 9);
    CalcValue sum;
    if (!list_sum_plain(&f, &sum)) return fail(out, sum.b[1]);
    if (reg::is_zero(reg::real_of(sum))) return fail(out, 79);
  }
  const uint32_t hx = var_alloc(12 * n);
  const uint32_t hf = hx ? var_alloc(12 * n) : 0;
  auto done = [&](uint16_t code) {
    if (hf) var_free(hf);
    if (hx) var_free(hx);
    return code ? fail(out, code) : 0;
  };
  if (!hf) return done(4);
  auto* xs = static_cast<BcdReal*>(var_work_block_ptr(hx));
  auto* fs = static_cast<BcdReal*>(var_work_block_ptr(hf));
  for (uint32_t i = 0; i < n; ++i) {
    xs[i] = reg::elem(x, i);
    fs[i] = freq ? reg::elem(f, i) : reg::integer(1);
  }
  if (reg_poll()) return done(1);
  if (int c = reg_sort_pairs(n, xs, fs)) return done(static_cast<uint16_t>(c));
  for (uint32_t i = n - 1; i >= 1; --i) {
    if (!same_value(xs[i], xs[i - 1])) continue;
    fs[i - 1] = reg::add(fs[i], fs[i - 1]);
    if (reg::is_error(fs[i - 1])) return done(fs[i - 1].bytes[1]);
    fs[i] = sentinel();
  }
  if (int c = reg_sort_pairs_desc(n, fs, xs)) return done(static_cast<uint16_t>(c));
  uint32_t m = 1;
  while (m < n && !reg::holds(fs[m], 6, fs[0])) ++m;  // 6: differs
  if (int c = reg_sort_reals(m, xs)) return done(static_cast<uint16_t>(c));
  if (stat_result_list_make(0, 0, m)) return done(4);
  for (uint32_t k = 0; k < m; ++k)
    if (stat_result_list_put(0, 0, k + 1, &xs[k])) return done(4);
  *out = reg::value_of(fs[0]);
  if (reg_poll()) return done(1);
  return done(0);
}

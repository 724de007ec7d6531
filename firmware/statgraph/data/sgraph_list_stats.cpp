/*
 * Runs list statistics by turning list numbers into list values, calling a worker and reducing its
 * answer to one code. Each calculation first has find fill a local Found, then passes on either
 * its values or its references. A frequency number of 0 selects the plain worker or a null
 * argument. Except for the median, the output is searched for an error code only when the worker
 * reports failure.
 */
#include "firmware/statgraph/data/sgraph_list_stats.h"

#include <initializer_list>

#include "firmware/statcalc/regress/list_sums.h"
#include "firmware/statcalc/regress/quartiles.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_services.h"
#include "registry/error_codes.h"

namespace {
// The lists named (0 skipped) as list values: false when one is not found.
struct Found {
  CalcValue value[3];
  ListRef ref[3];
};
// A skipped 0 still takes up its position, so the frequency stays at index 1 or 2 whether given or
// not. At most three numbers fit into Found.
bool find(std::initializer_list<uint16_t> lists, Found* out) {
  int k = 0;
  for (uint16_t list : lists) {
    out->value[k] = CalcValue{};
    if (list && !reg_find_list(0, list, &out->value[k])) return false;
    out->ref[k] = reg::listref_of(out->value[k]);
    ++k;
  }
  return true;
}

int outcome(const CalcValue& out) { return val_is_error(out.b) ? out.b[1] : 0; }

using Quartile = int (*)(const ListRef*, CalcValue*);
using QuartileFreq = int (*)(const ListRef*, const ListRef*, CalcValue*);
int quartile(uint16_t list, uint16_t freq, CalcValue* out, Quartile plain, QuartileFreq with_freq) {
  Found f;
  if (!find({list, freq}, &f)) return ERR_MEMORY;
  const int ok = freq ? with_freq(&f.ref[0], &f.ref[1], out) : plain(&f.ref[0], out);
  return ok ? 0 : outcome(*out);
}
}  // namespace

int sgraph_calc_q1(uint16_t list, uint16_t freq, CalcValue* out) {
  return quartile(list, freq, out, stat_list_q1, stat_list_q1_freq);
}

int sgraph_calc_q3(uint16_t list, uint16_t freq, CalcValue* out) {
  return quartile(list, freq, out, stat_list_q3, stat_list_q3_freq);
}

int sgraph_calc_median(uint16_t list, uint16_t freq, CalcValue* out) {
  Found f;
  if (!find({list, freq}, &f)) return ERR_MEMORY;
  // No success flag is used here, so the output is examined after every call.
  sgraph_svc_median(&f.value[0], freq ? &f.value[1] : nullptr, out);
  return outcome(*out);
}

int sgraph_calc_one_var(uint16_t list, uint16_t freq, CalcValue out[kOneVarValues]) {
  Found f;
  if (!find({list, freq}, &f)) return ERR_MEMORY;
  // On failure only out[0] is examined. After success an error value may still sit in a single
  // result, and callers must check those they use.
  return sgraph_svc_one_var(&f.value[0], freq ? &f.value[1] : nullptr, out) ? 0 : outcome(out[0]);
}

int sgraph_calc_sum_xy(uint16_t x, uint16_t y, uint16_t freq, CalcValue* out) {
  Found f;
  if (!find({x, y, freq}, &f)) return ERR_MEMORY;
  const int ok = freq ? stat_sum_xy_freq(&f.ref[0], &f.ref[1], &f.ref[2], out) : stat_sum_xy(&f.ref[0], &f.ref[1], out);
  return ok ? 0 : outcome(*out);
}

/*
 * Computes one-variable, two-variable and regression statistics from numbered data lists and
 * stores them in order in a result list. The list entries share one wrapper, which reads the
 * condition record, hands it to a worker and deletes the results if the worker fails. Workers take
 * the record as an argument, so they also run on one built elsewhere. They check the lists, gather
 * values in a local array and store them once the main calculation has succeeded. Regression then
 * adds fit measures and residuals and, for the graph, a second copy of its values.
 */
#include "firmware/statgraph/calc/sgraph_calc.h"

#include <cstring>
#include <initializer_list>

#include "firmware/statcalc/regress/graph_stats.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/cond/sgraph_check.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/data/sgraph_extremes.h"
#include "firmware/statgraph/data/sgraph_list_stats.h"
#include "firmware/statgraph/data/sgraph_regression.h"
#include "firmware/statgraph/fit/sgraph_fit.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/statresult/statresult.h"
#include "registry/error_codes.h"

namespace {
// Stored as the error value of both fit measures when they cannot be calculated; the regression
// itself still succeeds.
constexpr uint16_t kInvalidSetting = 69;
constexpr uint8_t kStatvResults = 0;

uint16_t word(const uint8_t* condition, int offset) { return sgraph_rec_word(condition, offset); }

// Ends the calculation on a fatal code; any other failure stays in the
// statistic as its error value.
struct Step {
  // The first fatal code stays, so the order of the run calls decides which error is reported.
  // Later statistics are still calculated, since they are arguments of run, but their outcome is
  // ignored.
  int fatal = 0;
  bool run(int code, CalcValue* value, bool quartile = false) {
    if (fatal) return false;
    // For quartiles and the median, "Out of Domain" is not fatal: it becomes the error value of
    // that one statistic.
    if (code && sgraph_is_fatal_error(static_cast<uint32_t>(code)) && !(quartile && code == ERR_OUT_OF_DOMAIN)) {
      fatal = code;
      return false;
    }
    // An error value that the statistic has already set is kept in preference to the returned
    // code.
    if (code && value && !val_is_error(value->b))
      *value = CalcValue{}, val_set_error(value->b, static_cast<uint8_t>(code));
    return true;
  }
};

// The lists of a calculation: counts that exist and agree, real numbers.
int check_lists(std::initializer_list<uint16_t> lists) {
  uint32_t common = 0;
  for (uint16_t list : lists) {
    // List number 0 stands for no list, as with an absent frequency, and takes no part in the
    // comparison of counts.
    if (list == 0) continue;
    // Numbers above 255 do not fit the byte that names a list, so they count as having no data.
    // Callers rely on this when they later cast to uint8_t.
    const uint32_t n = list > 255 ? 0 : var_list_dim(0, static_cast<uint8_t>(list));
    if (n == 0) return ERR_NO_DATA;
    if (common && n != common) return ERR_DIMENSION;
    common = n;
  }
  // A second pass, so that a missing list or unequal counts are reported before a complex element.
  for (uint16_t list : lists)
    if (!sgraph_lists_real(list, 0, 0)) return ERR_COMPLEX_IN_LIST;
  return 0;
}

// Creates "STATV0" for kind with the values in order: 0 or 4.
int store_results(uint16_t kind, const CalcValue* values, uint32_t count, uint32_t room) {
  // room may exceed count: regression reserves places for the fit measures that it stores
  // afterwards. A failure part way leaves the list for the caller to delete.
  if (var_stat_result_store(kStatvResults, kind, 0, 0, room)) return ERR_MEMORY;
  for (uint32_t k = 0; k < count; ++k)
    if (var_statv_store(&values[k], k + 1)) return ERR_MEMORY;
  return 0;
}

bool is_zero(const CalcValue& v) {
  const BcdReal r = reg::real_of(v);
  // An error value is not zero, so a count that failed without a fatal code is stored as an error
  // and does not end the calculation.
  return !val_is_error(v.b) && reg::is_zero(r);
}

int read_conditions(uint8_t* condition) { return var_ccnd_read(condition) ? ERR_MEMORY : 0; }

// The entry around a worker: the conditions read, the results dropped on
// failure.
int entry(int (*worker)(const uint8_t*)) {
  uint8_t condition[kCalcCondSize] = {};
  int c = read_conditions(condition);
  if (c == 0) c = worker(condition);
  if (c) var_statv_delete();
  return c;
}

// The regression of a condition record into "STATV0" (and "STAT0" for the
// graph screen).
int regression(const uint8_t* condition, bool graph) {
  const uint16_t code = word(condition, kCalcCode), x = word(condition, kCalcTwoX), y = word(condition, kCalcTwoY);
  const uint16_t freq = word(condition, kCalcTwoFreq);
  if (int c = sgraph_check_reg_count(code, x, y, freq)) return c;
  if (graph) sgraph_delete_slot_lists(0);
  var_statv0_delete();
  uint32_t count = 0, fits = 0;
  // Kinds without results return success here, after the old results have been deleted.
  if (!sgraph_reg_result_counts(code, &count, &fits)) return 0;
  CalcValue values[kRegResultValues] = {};
  if (int c = sgraph_calc_regression(code, x, y, freq, values)) return c;
  if (store_results(code, values, count, count + fits)) return ERR_MEMORY;
  if (fits) {
    CalcValue r2{}, mse{};
    BcdReal r2_real{}, mse_real{};
    // A failure replaces both measures, so neither is stored from a half-finished calculation.
    if (sgraph_calc_fit_measures(code, x, y, freq, &r2_real, &mse_real)) {
      r2_real = reg::error(kInvalidSetting), mse_real = reg::error(kInvalidSetting);
    }
    r2 = reg::value_of(r2_real), mse = reg::value_of(mse_real);
    // The two-coefficient kinds already end their values with r^2.
    uint32_t k = count + 1;
    // Code 11 has three values, then r^2 at 4 and the mean square error at 5. Code 9 has four
    // values and just the error at 5.
    if (fits == 2 && var_statv_store(&r2, k++)) return ERR_MEMORY;
    if (var_statv_store(&mse, k)) return ERR_MEMORY;
  }
  // Values were stored by now, so a failure to keep the residuals takes them back.
  if (int c = sgraph_store_residuals(x, y, code, values)) {
    var_statv0_delete();
    return c;
  }
  if (graph) {
    // The graph's copy holds the regression values without the separately stored fit measures.
    if (var_stat_list_recreate(0, static_cast<uint8_t>(code), count)) return ERR_MEMORY;
    for (uint32_t k = 0; k < count; ++k)
      if (var_list_store_element(kStatListFileStat, 0, k + 1, &values[k])) return ERR_MEMORY;
  }
  return 0;
}

int regression_lists(const uint8_t* condition) { return regression(condition, false); }
int one_var_lists(const uint8_t* condition) { return sgraph_one_var_results(condition, 0); }
}  // namespace

// The number of regression values and fit values stored by code; false for
// the codes that compute nothing.
bool sgraph_reg_result_counts(uint16_t code, uint32_t* values, uint32_t* fits) {
  // The values and fits together give the length reserved: 5, 8, 5, 6 and 7 for the groups in
  // order. The caller's array must hold the largest values count, 8. A fits of 0 skips the fit
  // measures altogether.
  switch (code) {
    case 9:
    case 14:
    case 15:
    case 16:
    case 25:
    case 26:
      *values = 4, *fits = 1;
      return true;
    case 10:
      *values = 8, *fits = 0;
      return true;
    case 11:
    case 18:
      *values = 3, *fits = 2;
      return true;
    case 12:
    case 17:
      *values = 4, *fits = 2;
      return true;
    case 13:
      *values = 5, *fits = 2;
      return true;
    default:
      return false;
  }
}

int sgraph_one_var_results(const uint8_t* condition, int mode_source) {
  const uint16_t x = word(condition, kCalcOneX), freq = word(condition, kCalcOneFreq);
  if (int c = check_lists({x, freq})) return c;
  // n, mean, sum, sum of squares, sigma, s, min, max, Q1, median, Q3, mode frequency.
  CalcValue v[12] = {};
  Step step;
  step.run(sgraph_calc_q1(x, freq, &v[8]), &v[8], true);
  step.run(sgraph_calc_median(x, freq, &v[9]), &v[9], true);
  step.run(sgraph_calc_q3(x, freq, &v[10]), &v[10], true);
  step.run(freq ? sgraph_list_extreme_freq(kExtremeMin, static_cast<uint8_t>(x), static_cast<uint8_t>(freq), &v[6])
                : sgraph_list_extreme(kExtremeMin, 0, static_cast<uint8_t>(x), &v[6]),
           &v[6]);
  step.run(sgraph_data_max(static_cast<uint8_t>(x), static_cast<uint8_t>(freq), &v[7]), &v[7]);
  // Only the count's place is given to run, so a code that is not fatal is recorded there and not
  // in the mean or sums.
  step.run(sgraph_calc_one_var(x, freq, v), &v[0]);
  if (step.fatal) return step.fatal;
  // A count of zero means that no element has any weight, for instance when every frequency is 0.
  if (is_zero(v[0])) return ERR_NOT_ENOUGH_ELEMENTS;
  std::memset(v[11].b, 0, sizeof v[11].b);
  // The mode comes last, and its failure ends the calculation before anything is stored in
  // "STATV0".
  if (int c = sgraph_mode_results(mode_source, v[11].b)) return c;
  return store_results(kCalcOneVar, v, 12, 12);
}

int sgraph_two_var_results(const uint8_t* condition) {
  const uint16_t x = word(condition, kCalcTwoX), y = word(condition, kCalcTwoY), freq = word(condition, kCalcTwoFreq);
  if (int c = check_lists({x, y, freq})) return c;
  const auto xl = static_cast<uint8_t>(x), yl = static_cast<uint8_t>(y), fl = static_cast<uint8_t>(freq);
  // n, mean, sum, sum of squares, sigma, s, min, max of x; sum of x*y; mean,
  // sum, sum of squares, sigma, s, min, max of y.
  CalcValue v[16] = {}, ysums[kOneVarValues] = {};
  Step step;
  // Every frequency 0 is "Out of Domain" for two variables (the frequency
  // extremes call it "Not Enough Elements").
  auto extreme = [](int c) { return c == ERR_NOT_ENOUGH_ELEMENTS ? ERR_OUT_OF_DOMAIN : c; };
  step.run(extreme(sgraph_data_min(xl, fl, &v[6])), &v[6]);
  step.run(extreme(sgraph_data_max(xl, fl, &v[7])), &v[7]);
  step.run(extreme(sgraph_data_min(yl, fl, &v[14])), &v[14]);
  step.run(extreme(sgraph_data_max(yl, fl, &v[15])), &v[15]);
  step.run(sgraph_calc_one_var(x, freq, v), &v[0]);
  if (step.fatal) return step.fatal;
  if (is_zero(v[0])) return ERR_OUT_OF_DOMAIN;
  // The sums of y go to a separate array because they begin with the count, whose place in the
  // second half is taken by the sum of x*y.
  step.run(sgraph_calc_one_var(y, freq, ysums), &ysums[0]);
  step.run(sgraph_calc_sum_xy(x, y, freq, &v[8]), &v[8]);
  if (step.fatal) return step.fatal;
  // Starts at 1 to pass over the count, so the mean of y lands at 9, right after the sum of
  // products at 8.
  for (int k = 1; k < kOneVarValues; ++k) v[8 + k] = ysums[k];
  if (store_results(kCalcTwoVar, v, 16, 16)) {
    var_statv0_delete();
    return ERR_MEMORY;
  }
  return 0;
}

int sgraph_regression_results(const uint8_t* condition) { return regression(condition, false); }

int sgraph_calc_regression_graph(const uint8_t* condition) {
  // The record comes from the caller, so the shared wrapper is not used and clearing up after a
  // failure is done here.
  const int c = regression(condition, true);
  if (c) var_statv_delete();
  return c;
}

int sgraph_mode_results(int mode_source, uint8_t* mode_freq) {
  uint16_t data = kSheetOneX, freq = 0;
  if (mode_source == 0) {
    uint8_t condition[kCalcCondSize] = {};
    // The lists are read from the stored conditions again, not taken from the worker's record.
    if (read_conditions(condition)) return ERR_MEMORY;
    data = word(condition, kCalcOneX), freq = word(condition, kCalcOneFreq);
  } else if (var_list_dim(0, static_cast<uint8_t>(kSheetOneFreq))) {
    // List 28 counts as the frequency whenever it has elements, so a stale one would distort the
    // mode.
    freq = kSheetOneFreq;
  }
  CalcValue out{};
  if (uint16_t c = stat_mode(data, freq, &out)) return c;
  std::memcpy(mode_freq, out.b, 12);
  // Earlier modes go first; new ones are kept only if the search left elements in list 0.
  var_statv1_delete();
  if (var_list_dim(0, 0) && var_statv_keep_answer()) return ERR_MEMORY;
  return 0;
}

int sgraph_calc_one_var_lists() { return entry(one_var_lists); }
int sgraph_calc_two_var_lists() { return entry(sgraph_two_var_results); }
int sgraph_calc_regression_lists() { return entry(regression_lists); }

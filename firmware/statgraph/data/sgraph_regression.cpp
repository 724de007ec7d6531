/*
 * Fits a regression to two lists and, in a separate call, stores the residuals of such a fit. The
 * calculation checks and finds the lists, runs one worker, passes on what the fit noted about
 * itself and brings the worker's list into the order callers expect. The residual pass takes that
 * result as its coefficients and evaluates the model at each X. It collects the differences in a
 * work list and copies them to the target only once all are stored.
 */
#include "firmware/statgraph/data/sgraph_regression.h"

#include <cstring>
#include <utility>

#include "firmware/kernel/setup_record.h"
#include "firmware/statcalc/regress/fit_centred.h"
#include "firmware/statcalc/regress/fit_sse.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_services.h"
#include "firmware/statcalc/regress/reg_shared.h"
#include "firmware/statcalc/regress/regress.h"
#include "firmware/statgraph/cond/sgraph_check.h"
#include "firmware/statgraph/data/sgraph_list_element.h"
#include "firmware/statgraph/fit/sgraph_fit.h"
#include "firmware/statgraph/model/sgraph_centred.h"
#include "firmware/statgraph/model/sgraph_model.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/vars/vars.h"

namespace {
// kNotFound is also returned when storing or copying a residual list fails.
constexpr int kNotFound = 4, kNoData = 77;
constexpr uint8_t kUnnamedFile = 0, kUnnamedList = 0;

bool two_coefficient(uint16_t kind) {
  return kind == kRegLinearAxB || kind == kRegLog || kind == kRegExpE || kind == kRegPower || kind == kRegExpB ||
         kind == kRegLinearABx;
}

// Runs the worker of a kind: 1 with the result list in slot, 0 with an
// error value there.
int run_worker(uint16_t kind, const ListRef* x, const ListRef* y, const ListRef* f, ListRef* slot) {
  switch (kind) {
    case kRegLinearAxB:
    case kRegLinearABx:
      return reg_polynomial(x, y, f, 1, slot);
    case kRegQuad:
      return reg_polynomial(x, y, f, 2, slot);
    case kRegCubic:
      return reg_polynomial(x, y, f, 3, slot);
    case kRegQuart:
      return reg_polynomial(x, y, f, 4, slot);
    case kRegMedMed:
      return reg_med_med(x, y, f, slot);
    case kRegLog:
      return reg_log(x, y, f, slot);
    case kRegExpE:
      return reg_exp_e(x, y, f, slot);
    case kRegPower:
      return reg_power(x, y, f, slot);
    case kRegExpB:
      return reg_exp_b(x, y, f, slot);
    case kRegSin:
      return reg_sin(x, y, slot);
    // Every kind without a case of its own is fitted as logistic, so kinds that have no worker
    // must be turned away before the call.
    default:
      return reg_logistic(x, y, slot);
  }
}

// out is filled even when the list is missing, so callers must test the return value before using
// it.
bool find(uint16_t list, ListRef* out) {
  CalcValue v{};
  const bool found = reg_find_list(0, list, &v) != 0;
  *out = reg::listref_of(v);
  return found;
}

void delete_work_list() {
  char name[9] = {}, companion[9] = {};
  var_list_item_name(kUnnamedFile, kUnnamedList, name);
  var_delete(kVarKindList, name);
  if (var_companion_name(name, companion) == 0) var_delete(kVarKindList, companion);
}

// A read of element i as a value: the real, or the error value of its code.
BcdReal element(uint16_t list, uint32_t i) {
  BcdReal r;
  if (int c = sgraph_list_element(0, static_cast<uint8_t>(list), i, r.bytes))
    return reg::error(static_cast<uint16_t>(c));
  return r;
}
}  // namespace

int sgraph_calc_regression(uint16_t kind, uint16_t x, uint16_t y, uint16_t freq, CalcValue* result) {
  if (int c = sgraph_check_reg_count(kind, x, y, freq)) return c;
  ListRef xs, ys, fs{};
  if (!find(x, &xs) || !find(y, &ys)) return kNotFound;
  // The sine and logistic workers take no frequencies, so a frequency list given for them is not
  // even looked up.
  const bool with_freq = freq && kind != kRegSin && kind != kRegLogistic;
  if (with_freq && !find(freq, &fs)) return kNotFound;
  if (kind >= 19 && kind <= 24) return 0;
  ListRef slot{};
  int ok;
  {
    RegExactOff exact_off;
    // Both notes are cleared before the worker runs; otherwise a worker that notes nothing would
    // leave those of an earlier fit to be picked up below.
    reg_sse_clear();
    reg_centred_clear();
    ok = run_worker(kind, &xs, &ys, with_freq ? &fs : nullptr, &slot);
  }
  if (!ok) return val_is_error(slot.b) ? slot.b[1] : 0;
  // Sine and logistic fits pass 0 as frequency. sgraph_calc_fit_measures also sets it to 0 for
  // them, and it accepts the sum only if kind and lists match.
  sgraph_fit_hand_over(kind, x, y, with_freq ? freq : 0);
  BcdReal values[kRegResultValues] = {};
  reg_take_result_list(&slot, values);
  if (two_coefficient(kind)) {
    // r and r^2 move up behind the two coefficients; positions 5 and 6 keep their copies.
    values[2] = values[5], values[3] = values[6];
    // The worker gives the slope first. For y = 2x + 5 it returns 2, 5, which becomes 5, 2 for the
    // a+bx form.
    if (kind == kRegLinearABx) std::swap(values[0], values[1]);
  }
  RegCentred form;
  if (reg_centred_noted(&form)) sgraph_centred_keep(kind, values, form, x);
  for (int k = 0; k < kRegResultValues; ++k) std::memcpy(result[k].b, values[k].bytes, 12);
  return 0;
}

int sgraph_store_residuals(uint16_t x, uint16_t y, uint16_t kind, const CalcValue* result) {
  const uint8_t target = g_setup_record[SETUP_RESID_LIST];
  if (target == 0) return 0;
  // List numbers are bytes. Without this test, 257 would be narrowed to 1 and read the wrong list.
  const uint32_t n = x > 255 ? 0 : var_list_dim(0, static_cast<uint8_t>(x));
  if (n == 0) return kNoData;
  if (var_list_ensure(kUnnamedFile, kUnnamedList, n)) return kNotFound;
  BcdReal coefficients[kModelCoefficients];
  for (int k = 0; k < kModelCoefficients; ++k) std::memcpy(coefficients[k].bytes, result[k].b, 12);
  for (uint32_t i = 1; i <= n; ++i) {
    const BcdReal xi = element(x, i);
    BcdReal model{};
    sgraph_regression_value(kind, &xi, coefficients, &model);
    const BcdReal residual = reg::sub(element(y, i), model);
    if (reg::is_error(residual)) {
      delete_work_list();
      return residual.bytes[1];
    }
    const CalcValue v = reg::value_of(residual);
    if (var_list_store_element(kUnnamedFile, kUnnamedList, i, &v)) {
      delete_work_list();
      return kNotFound;
    }
  }
  // The target is not touched before this point, so a residual that fails leaves its old contents
  // alone. After a successful copy the work list is kept.
  if (var_list_copy(kUnnamedFile, kUnnamedList, target, 0) ||
      var_list_companion_copy(kUnnamedFile, kUnnamedList, 0, target)) {
    delete_work_list();
    return kNotFound;
  }
  return 0;
}

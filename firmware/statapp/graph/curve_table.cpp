// The curve entry of each command with a graph: a row of data a command
// (its graph number, curve, where the shading bounds, the curve's
// parameters, the alternative and the value shown by P lie in its result
// record), and the steps that turn a row and a record into the entry.
#include <cstddef>
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/number/text/num_text.h"
#include "firmware/statapp/graph/stat_curve.h"
#include "firmware/statapp/graph/stat_curve_rows.h"
#include "firmware/statapp/tests/exact_forms_off.h"
#include "firmware/statcalc/tests/anova2/anova_two_way.h"
#include "host/core/calc_ram.h"
#include "registry/error_codes.h"

namespace {
using namespace plot_real;
constexpr uint8_t kFDraw = 34;

BcdReal real_at(const uint8_t* record, uint8_t at) {
  BcdReal r;
  std::memcpy(r.bytes, record + at, sizeof r.bytes);
  return r;
}
int32_t word_at(const uint8_t* record, uint8_t at) {
  DistWord w;
  std::memcpy(w.b, record + at, sizeof w.b);
  return w.i32();
}

// A parameter of the row: the value, less one for sample sizes.
BcdReal param(const StatCurveRow& row, const uint8_t* record, int data, int k) {
  const uint8_t at = data && row.list_param_at[k] != kStatNoField ? row.list_param_at[k] : row.param_at[k];
  const BcdReal v = real_at(record, at);
  return row.sizes ? op(v, kSub, integer(1)) : v;
}

void parameters(const StatCurveRow& row, const uint8_t* record, int data, StatCurveParams* p) {
  *p = {};
  for (int k = 0; k < 2; ++k)
    if (row.param_at[k] != kStatNoField) p->v[k] = param(row, record, data, k);
  if (row.kind == CURVE_T) stat_curve_t_const(p);
  if (row.kind == CURVE_CHI2) stat_curve_chi2_const(p);
  if (row.kind == CURVE_F) stat_curve_f_const(p);
}

// The two-tailed F bounds: computed on the first drawing and kept in the
// record after its outputs, read back on a redraw. 0 or an exit code.
int f_bounds(const StatCurveRow& row, uint8_t* record, int data, int mode, BcdReal bounds[2]) {
  if (mode != kFDraw) {
    bounds[0] = real_at(record, kStatFBoundsAt);
    bounds[1] = real_at(record, kStatFBoundsAt + 12);
    return 0;
  }
  const uint8_t n1_at = data ? row.list_param_at[0] : row.param_at[0];
  const uint8_t n2_at = data ? row.list_param_at[1] : row.param_at[1];
  const BcdReal n1 = real_at(record, n1_at), n2 = real_at(record, n2_at);
  const BcdReal f = real_at(record, row.lower_at), one = integer(1);
  bounds[0] = bounds[1] = one;
  if (!(holds(f, kEqual, one) && holds(n1, kEqual, n2))) {
    if (const uint16_t e = stat_f_two_tail_bounds(n1, n2, real_at(record, row.value_at), bounds)) {
      err_report(e);
      return kStatCurveRefused;
    }
  }
  const BcdReal r = tidy(f);
  if (holds(r, kLess, one) && holds(r, kLess, bounds[1])) bounds[0] = r;
  if (holds(r, kGreater, one) && holds(r, kGreater, bounds[0])) bounds[1] = r;
  if (holds(r, kEqual, one)) {
    if (holds(n2, kGreater, n1)) bounds[1] = one;
    if (holds(n2, kLess, n1)) bounds[0] = one;
  }
  std::memcpy(record + kStatFBoundsAt, bounds[0].bytes, 12);
  std::memcpy(record + kStatFBoundsAt + 12, bounds[1].bytes, 12);
  return 0;
}

// The sample sizes of an F test must stay below 1e13.
bool sizes_too_large(const StatCurveRow& row, const uint8_t* record, int data) {
  static const BcdReal kLimit = num_real_from_text("1E13");
  for (int k = 0; k < 2; ++k) {
    const uint8_t at = data ? row.list_param_at[k] : row.param_at[k];
    if (holds(real_at(record, at), kGreaterEqual, kLimit)) return true;
  }
  return false;
}

// The fitted cell means into the answer matrix, exact forms off.
int anova_means(uint8_t* record) {
  uint16_t e;
  {
    ExactFormsOff exact;
    e = test_anova_cell_means(reinterpret_cast<AnovaTwoWayRecord*>(record));
  }
  if (!e) return 0;
  err_report(e);
  return kStatCurveFailed;
}
}  // namespace

bool stat_curve_region(int32_t alt, uint32_t* region) {
  switch (alt) {
    case 1:
      *region = 0x00;
      return true;
    case -1:
      *region = 0x10;
      return true;
    case 0:
      *region = 0x30;
      return true;
    default:
      return false;
  }
}

void stat_curve_two_sided(BcdReal bounds[2]) {
  const BcdReal s = bounds[0];
  if (holds(s, kGreater, zero())) bounds[0] = op(zero(), kSub, s);
  if (holds(s, kLess, zero())) bounds[1] = op(zero(), kSub, s);
}

int stat_curve_entry(uint32_t code, uint8_t* record, int data, int mode, GraphFuncTableEntry* table,
                     StatCurveData* curve) {
  const StatCurveRow* row = stat_curve_row(code);
  if (!row || !record) return kStatCurveFailed;
  GraphFuncTableEntry& e = table[0];
  e = {};
  table[1] = {};
  e.number = row->number;
  e.kind = GKIND_Y | GKIND_PLAIN_STYLE;
  e.var_class = GCLASS_XY;
  e.style = kStatCurveStyle;
  if (row->number == SGN_ANOVA) {
    e.type = kStatMeansType;
    return mode == kFDraw ? anova_means(record) : 0;
  }
  if (row->number == SGN_TWO_SAMPLE_F && sizes_too_large(*row, record, data)) {
    err_report(ERR_OUT_OF_DOMAIN);
    return kStatCurveRefused;
  }
  *curve = {};
  curve->bounds[0] = real_at(record, row->lower_at);
  curve->bounds[1] = real_at(record, row->upper_at);
  uint32_t region = row->region;
  if (row->alt_at != kStatNoField) {
    const int32_t alt = word_at(record, row->alt_at);
    if (!stat_curve_region(alt, &region)) {
      e.style = 0;  // an unknown alternative: no curve
      return 0;
    }
    if (region == 0x30 && row->number == SGN_TWO_SAMPLE_F) {
      if (const int r = f_bounds(*row, record, data, mode, curve->bounds)) return r;
    } else if (region == 0x30) {
      stat_curve_two_sided(curve->bounds);
    }
  }
  parameters(*row, record, data, &curve->params);
  e.expression = stat_curve_builtin(row->kind);
  e.type = kStatCurveType | region;
  e.rows = hnd_from_ptr(curve->bounds);
  e.reserved = row->kind == CURVE_STD_NORMAL ? 0 : hnd_from_ptr(curve);
  return 0;
}

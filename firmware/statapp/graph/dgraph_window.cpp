// The graph context and the view window of a statistics graph: the
// SETUP-derived settings of the context, and a window fitted to the
// command (a preset by graph number, adjusted to the curve's peak, the
// degrees of freedom or the ANOVA means) written to "VWIN" before the
// first drawing.
#include <cstring>
#include <initializer_list>
#include <string>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/text/num_text.h"
#include "firmware/statapp/graph/stat_dgraph.h"
#include "registry/error_codes.h"

namespace {
using namespace plot_real;
constexpr uint16_t kSqrt = 11, kIntg = 29;
enum Value : int { XMIN, XMAX, XSCL, XDOT, YMIN, YMAX, YSCL, TMIN, TMAX, TPITCH, XDOT_SPLIT };

// The seven leading values of each preset, as decimal texts.
struct Preset {
  const char* v[7];
};
constexpr Preset kPresets[] = {
    {{"-3.2", "3.2", "1", "0.0507936507936507", "-0.12", "0.45", "0.1"}},                            // A
    {{"-1", "11.5", "2", "0.0912698412698412", "-0.15", "0.5", "0.1"}},                              // B
    {{"-0.5", "5.8", "1", "0.05", "-0.3", "1.1", "0.2"}},                                            // C
    {{"-6.3", "6.3", "1", "0.1", "-3.1", "3.1", "1"}},                                               // D
    {{"-4.4", "4.4", "1", "0.0698412698412698", "-0.199471140200717", "0.438836508441576", "0.1"}},  // E
    {{"-3.2", "3.2", "1", "0.0507936507936507", "-0.2", "0.45", "0.1"}},                             // F
    {{"-1.5", "11.5", "2", "0.0912698412698412", "-0.25", "0.5", "0.1"}},                            // G
    {{"-0.5", "6", "1", "0.05", "-0.5", "1.1", "0.2"}},                                              // H
};
// The preset of graph numbers 1 to 18.
constexpr uint8_t kPresetOf[19] = {0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 0, 0, 1, 2, 4, 5, 6, 7, 1};

// The T range written with a new "VWIN", by the angle unit.
constexpr const char* kTRange[3][3] = {
    {"0", "360", "3.6"}, {"0", "6.28318530717960", "0.0628318530717960"}, {"0", "400", "4"}};

R get(const uint8_t* w, int i) {
  R r;
  std::memcpy(r.bytes, w + 12 * i, 12);
  return r;
}
void set(uint8_t* w, int i, const R& r) { std::memcpy(w + 12 * i, r.bytes, 12); }
R text(const char* t) { return num_real_from_text(t); }
R neg(const R& r) { return op(zero(), kSub, r); }
// A plain decimal (an exact form becomes its value).
R plain(const R& r) {
  BcdWork w;
  num_to_work(&r, &w);
  R out;
  num_from_work(&w, &out);
  return out;
}

void widen_x(uint8_t* w, const R& lo, const R& hi) {
  const R d = op(op(hi, kSub, lo), kDiv, integer(20));
  set(w, XMAX, op(hi, kAdd, d));
  set(w, XMIN, op(lo, kSub, d));
}
// Ymin - r / below and Ymax + r / above, r the height.
void widen_y(uint8_t* w, const R& lo, const R& hi, int below, int above) {
  const R r = op(hi, kSub, lo);
  set(w, YMIN, op(lo, kSub, op(r, kDiv, integer(below))));
  set(w, YMAX, op(hi, kAdd, op(r, kDiv, integer(above))));
}

void normal_pd(uint8_t* w, StatDgraph* g) {
  const StatCurveParams& p = g->curve->params;
  const R sigma = p.v[0], mu = p.v[1];
  R half_width = op(sigma, kMul, integer(4));
  const R ratio = op(mu, kDiv, half_width);
  const R size = holds(ratio, kLess, zero()) ? neg(ratio) : ratio;
  if (holds(size, kGreaterEqual, text("1E12"))) half_width = zero();
  widen_x(w, op(mu, kSub, half_width), op(mu, kAdd, half_width));
  widen_y(w, zero(), stat_curve_value(&g->screen, mu), 3, 10);
}

void chi2(uint8_t* w, StatDgraph* g) {
  const R k = g->curve->params.v[0];
  if (!holds(k, kGreater, integer(2))) return;
  const R xmax = op(op(text("1.5"), kMul, k), kAdd, text("8.5"));
  set(w, XMAX, xmax);
  set(w, XMIN, neg(op(xmax, kDiv, integer(8))));
  const R peak = stat_curve_value(&g->screen, op(k, kSub, integer(2)));
  set(w, YMIN, neg(op(peak, kDiv, integer(g->number == SGN_CHI2_CD ? 2 : 3))));
  const R ymax = op(text("1.1"), kMul, peak);
  set(w, YMAX, ymax);
  constexpr struct {
    int above;
    const char* scale;
  } kXscl[] = {{20, "5"}, {30, "10"}, {70, "20"}, {100, "50"}, {300, "100"}};
  for (const auto& s : kXscl)
    if (holds(xmax, kGreater, integer(s.above))) set(w, XSCL, text(s.scale));
  constexpr struct {
    const char* below;
    const char* scale;
  } kYscl[] = {{"0.2", "0.05"}, {"0.1", "0.01"}, {"0.02", "0.005"}};
  for (const auto& s : kYscl)
    if (holds(ymax, kLess, text(s.below))) set(w, YSCL, text(s.scale));
}

// The smallest of 1, 2, 5 times a power of ten that is at least x > 0.
R scale_step(const R& x) {
  // the decimal exponent of x: sign and hundreds in the first nibble, then
  // tens and units, all offset by 100
  const int s = x.bytes[0] >> 4, tens = x.bytes[0] & 15, units = x.bytes[1] >> 4;
  const int e = (s % 5) * 100 + tens * 10 + units - 100;
  for (const char* m : {"1", "2", "5", "10"}) {
    const R step = text((std::string(m) + "E" + std::to_string(e)).c_str());  // ascii: digits
    if (holds(step, kGreaterEqual, x)) return step;
  }
  return text(("1E" + std::to_string(e + 1)).c_str());
}

// v to the nearest multiple of q.
R to_multiple(const R& v, const R& q) {
  R whole;
  const R shifted = op(op(v, kDiv, q), kAdd, text("0.5"));
  num_func(kIntg, &shifted, &whole);
  return op(whole, kMul, q);
}

// Where the curve is narrower than ten dots of the preset (large degrees of
// freedom on both sides), the window closes in on it: mode +- 5 standard
// deviations, scales of at most ten marks. True when it did.
bool f_narrow(uint8_t* w, const R& d1, const R& d2, const R& mode) {
  if (!holds(d2, kGreater, integer(4))) return false;
  const R two = integer(2), d2m2 = op(d2, kSub, two);
  const R var = op(op(op(two, kMul, op(d2, kMul, d2)), kMul, op(op(d1, kAdd, d2), kSub, two)), kDiv,
                   op(op(d1, kMul, op(d2m2, kMul, d2m2)), kMul, op(d2, kSub, integer(4))));
  R sd;
  num_func_exact(kSqrt, &var, &sd);
  sd = tidy(sd);
  const R xdot = op(op(get(w, XMAX), kSub, get(w, XMIN)), kDiv, integer(378));
  if (is_error(sd) || is_zero(sd) || !holds(op(integer(8), kMul, sd), kLess, op(integer(10), kMul, xdot))) return false;
  const R half = op(integer(5), kMul, sd);
  const R xscl = scale_step(op(op(integer(2), kMul, half), kDiv, integer(9)));
  const R grain = op(xscl, kDiv, integer(10));
  R lo = to_multiple(op(mode, kSub, half), grain);
  if (holds(lo, kLess, zero())) lo = zero();
  set(w, XMIN, lo);
  set(w, XMAX, to_multiple(op(mode, kAdd, half), grain));
  set(w, XSCL, xscl);
  return true;
}

void f(uint8_t* w, StatDgraph* g) {
  const R d1 = g->curve->params.v[0], d2 = g->curve->params.v[1];
  if (!holds(d1, kGreater, integer(2))) return;
  const R prod = op(d1, kMul, d2);
  const R mode = op(op(prod, kSub, op(integer(2), kMul, d2)), kDiv, op(prod, kAdd, op(integer(2), kMul, d1)));
  if (is_error(mode)) return;
  const R peak = stat_curve_value(&g->screen, mode);
  if (is_error(peak) || is_zero(peak)) return;
  const bool narrow = f_narrow(w, d1, d2, mode);
  widen_y(w, zero(), peak, g->number == SGN_F_CD ? 2 : 3, 10);
  if (narrow) set(w, YSCL, scale_step(op(op(get(w, YMAX), kSub, get(w, YMIN)), kDiv, integer(9))));
}

int anova(uint8_t* w) {
  const uint32_t a = stat_anova_levels_a(), b = stat_anova_levels_b();
  if (a == 0 || b == 0 || a == 1) return ERR_RANGE;
  widen_x(w, integer(1), integer(static_cast<int32_t>(a)));
  R lo = zero(), hi = zero();
  bool first = true;
  for (uint32_t i = 1; i <= a; ++i)
    for (uint32_t j = 1; j <= b; ++j) {
      R m;
      if (!stat_anova_cell(i, j, &m)) return ERR_RANGE;
      if (first || holds(m, kLess, lo)) lo = m;
      if (first || holds(m, kGreater, hi)) hi = m;
      first = false;
    }
  if (holds(lo, kEqual, hi)) return ERR_RANGE;
  widen_y(w, lo, hi, 3, 3);
  return 0;
}
}  // namespace

void stat_dgraph_init_context(GraphScreen* s) {
  const uint8_t* setup = g_setup_record;
  s->arrangement = static_cast<uint8_t>((s->arrangement & ~0xBFu) | (setup[SETUP_ANGLE] & 3));
  s->arrangement = static_cast<uint8_t>(setup[SETUP_DRAW_TYPE] == 1 ? s->arrangement | 0x40 : s->arrangement & ~0x40);
  s->readout = static_cast<uint8_t>(s->readout & ~0x3Fu);
  if (setup[SETUP_LABEL] == 0) s->readout |= 0x04;
  s->flags = 0;
  s->line_style = gscr_sketch_style(setup[SETUP_SKETCH_LINE]);
  for (uint32_t& v : s->table_view) v = 1;
}

int stat_dgraph_preset_window(uint8_t* window, StatDgraph* g) {
  const int n = g->number;
  if (n >= SGN_ANOVA && n <= SGN_F_CD && g_setup_record[SETUP_STAT_WIND] == 1) return 0;
  uint8_t w[kViewWindowSize];
  std::memcpy(w, window, sizeof w);
  const Preset& preset = kPresets[kPresetOf[n]];
  for (int i = XMIN; i <= YSCL; ++i) set(w, i, text(preset.v[i]));
  if (n == SGN_NORMAL_PD) normal_pd(w, g);
  if (n == SGN_CHI2_TEST || n == SGN_CHI2_PD || n == SGN_CHI2_CD || n == SGN_CHI2_GOF) chi2(w, g);
  if (n == SGN_TWO_SAMPLE_F || n == SGN_F_PD || n == SGN_F_CD) f(w, g);
  if (n == SGN_ANOVA)
    if (const int e = anova(w)) return e;
  for (int i : {XMIN, XMAX, XDOT, YMIN, YMAX}) set(w, i, plain(get(w, i)));
  const R width = op(get(w, XMAX), kSub, get(w, XMIN));
  set(w, XDOT, op(width, kDiv, integer(378)));
  set(w, XDOT_SPLIT, op(width, kDiv, integer(186)));
  const R height = op(op(get(w, YMAX), kSub, get(w, YMIN)), kDiv, integer(186));
  if (is_zero(height) || is_error(height) || vwin_check_range(w) != 0) return ERR_RANGE;
  std::memcpy(window, w, sizeof w);
  return 0;
}

int stat_dgraph_setup_window(StatDgraph* g, int command) {
  int e = 0;
  if (command == kDgraphDraw) {
    uint8_t w[kViewWindowSize] = {};
    if (vwin_read(w) != 0) {
      vwin_load_preset(w, kVwinPresetInitial);
      const int unit = g_setup_record[SETUP_ANGLE] == 1 ? 1 : g_setup_record[SETUP_ANGLE] == 2 ? 2 : 0;
      for (int i = 0; i < 3; ++i) set(w, TMIN + i, text(kTRange[unit][i]));
      e = vwin_write(w);
      vwin_discard_previous();
      if (!e) e = vwin_read(w);
    }
    if (!e) e = stat_dgraph_preset_window(w, g);
    if (!e) e = vwin_write(w);
  }
  if (!e) e = vwin_setup(&g->screen, 1);
  if (!e) return 0;
  err_report(static_cast<uint32_t>(e));
  return DGRAPH_EXIT;
}

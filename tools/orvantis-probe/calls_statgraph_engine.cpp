// Calls of the statistical graph engine for the probe's call table: graph
// conditions and data checks, list data access, model values, fit measures
// and the statistics calculations. Reals are `R <num>` (`C`, `E` as the
// value syntax has them), records plain hex; the values a call writes print
// after its result as `value=<hex>` (a 12-byte real or a 24-byte value) or
// under their own names.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/statgraph/calc/sgraph_calc.h"
#include "firmware/statgraph/cond/sgraph_check.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/data/sgraph_bar_window.h"
#include "firmware/statgraph/data/sgraph_extremes.h"
#include "firmware/statgraph/data/sgraph_list_element.h"
#include "firmware/statgraph/data/sgraph_list_stats.h"
#include "firmware/statgraph/data/sgraph_regression.h"
#include "firmware/statgraph/fit/sgraph_fit.h"
#include "firmware/statgraph/model/sgraph_model.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
// Two digits per byte in memory order, lowest address first. The uint8_t cast keeps each number
// within 00 to ff, so two digits and the terminator fit in b. The comma joins formatting and
// appending into one loop statement.
std::string hex_of(const void* p, size_t n) {
  std::string s;
  char b[4];
  for (size_t k = 0; k < n; ++k) std::snprintf(b, sizeof b, "%02x", static_cast<const uint8_t*>(p)[k]), s += b;
  return s;
}
// The leading space lets results be chained after a code without separate separators.
std::string named(const char* key, const void* p, size_t n) { return std::string(" ") + key + "=" + hex_of(p, n); }
// The code comes first, then the bytes: code 0 with a 12-byte real gives `0 value=` and 24 hex
// digits.
std::string with_value(int c, const void* p, size_t n) { return std::to_string(c) + named("value", p, n); }

// A record of exactly n bytes, or `null` where allowed.
bool record(CallArgs& a, size_t n, const uint8_t*& out, bool may_be_null = false) {
  // out is pointed at the parsed bytes and not copied. A null operand is accepted only with
  // may_be_null, and the caller must then be ready to pass a null pointer on.
  size_t size = 0;
  if (!a.hex(out, &size)) return false;
  return out ? size == n : may_be_null;
}

// "name" with no arguments and an integer result.
template <int (*F)()>
bool plain(CallArgs& a) {
  // The function is a template argument, so each instance is an ordinary function with the
  // handler's signature and needs no capture.
  if (!a.end()) return false;
  a.result_int(F());
  return true;
}

// Calls over list numbers: "name L1 L2 ..." with an integer result.
bool lists(CallArgs& a, uint16_t* out, int n) {
  // Reads n 16-bit numbers and then requires the end of the line. Any other operand therefore has
  // to be read before this call, as sgraph_count_xy_work does with its slot.
  for (int k = 0; k < n; ++k)
    if (!a.u16(out[k])) return false;
  return a.end();
}

// "name L1 ... LN" -> the integer F gives.
template <int N, auto F>
bool over_lists(CallArgs& a) {
  // N must equal the number of parameters of F. The if constexpr branches that do not match are
  // discarded on instantiation, so a three-list function is not also compiled with two arguments.
  // An N outside 2 to 4 would compile but call nothing and set no result; a new arity needs its
  // own branch.
  uint16_t l[N];
  if (!lists(a, l, N)) return false;
  if constexpr (N == 2) a.result_int(F(l[0], l[1]));
  if constexpr (N == 3) a.result_int(F(l[0], l[1], l[2]));
  if constexpr (N == 4) a.result_int(F(l[0], l[1], l[2], l[3]));
  return true;
}

// "name R A R B" -> 0 value=<F(a, b)>.
template <void (*F)(const BcdReal*, const BcdReal*, BcdReal*)>
bool rounded(CallArgs& a) {
  // F returns nothing, so the printed code is a fixed 0 and the outcome shows in the value alone.
  BcdReal p, q, out{};
  if (!a.real(p.bytes) || !a.real(q.bytes) || !a.end()) return false;
  F(&p, &q, &out);
  a.result(with_value(0, out.bytes, 12));
  return true;
}

// The extreme forms: "name MODE LIST..." -> code value=<24 bytes>.
template <int N, typename F>
bool extreme(CallArgs& a, F f) {
  // l has room for three lists, the largest N in use; a bigger N would write past it. Entries
  // beyond N stay 0. f receives the array and picks its own arguments from it, which lets
  // functions with different parameter lists share this parser.
  int32_t mode;
  uint8_t l[3] = {};
  if (!a.i32(mode)) return false;
  for (int k = 0; k < N; ++k)
    if (!a.u8(l[k])) return false;
  if (!a.end()) return false;
  CalcValue v{};
  const int c = f(mode, l, &v);
  a.result(with_value(c, v.b, sizeof v.b));
  return true;
}

// Short forms: "name LIST..." -> code value=<12 bytes>.
template <int N, typename F>
bool short_extreme(CallArgs& a, F f) {
  // The same scheme as extreme without a mode, and with a 12-byte real as output in place of the
  // 24-byte value.
  uint8_t l[3] = {};
  for (int k = 0; k < N; ++k)
    if (!a.u8(l[k])) return false;
  if (!a.end()) return false;
  BcdReal r{};
  const int c = f(l, &r);
  a.result(with_value(c, r.bytes, 12));
  return true;
}

// The list statistics: "name LIST FREQ" -> code value=<24 bytes>.
template <int (*F)(uint16_t, uint16_t, CalcValue*)>
bool list_stat(CallArgs& a) {
  // The second number is the frequency operand, passed on as typed.
  uint16_t l[2];
  if (!lists(a, l, 2)) return false;
  CalcValue v{};
  // The order in which the arguments are evaluated is not fixed, but v.b is passed as an address
  // and read inside with_value, after F has filled it.
  a.result(with_value(F(l[0], l[1], &v), v.b, sizeof v.b));
  return true;
}

// The calculation workers over a StatCalcCond: "name HEX(12)".
template <int (*F)(const uint8_t*)>
bool over_condition(CallArgs& a) {
  const uint8_t* c;
  // may_be_null is left at false, so F gets a non-null pointer to a full record.
  if (!record(a, kCalcCondSize, c) || !a.end()) return false;
  a.result_int(F(c));
  return true;
}

CallRegister r_element(
    "sgraph_list_element",
    [](CallArgs& a) {
      uint8_t code, number;
      uint32_t index;
      // Code and number must fit in a byte, while the index may use 32 bits; a value that is too
      // wide is a matter for the readers, not for the call.
      if (!a.u8(code) || !a.u8(number) || !a.u32(index) || !a.end()) return false;
      uint8_t out[12] = {};
      a.result(with_value(sgraph_list_element(code, number, index, out), out, 12));
      return true;
    },
    "CODE N INDEX");
CallRegister r_compare(
    "sgraph_compare_reals",
    [](CallArgs& a) {
      BcdReal p, q;
      if (!a.real(p.bytes) || !a.real(q.bytes) || !a.end()) return false;
      a.result_int(sgraph_compare_reals(&p, &q));
      return true;
    },
    "R P R Q");
CallRegister r_between(
    "sgraph_value_between",
    [](CallArgs& a) {
      BcdReal p, q, x;
      // The two bounds come first and the tested value last.
      if (!a.real(p.bytes) || !a.real(q.bytes) || !a.real(x.bytes) || !a.end()) return false;
      a.result_int(sgraph_value_between(&p, &q, &x));
      return true;
    },
    "R A R B R X");

CallRegister r_extreme(
    "sgraph_list_extreme",
    [](CallArgs& a) {
      // The lambda spreads the array over the separate parameters. For this call l[0] is the file
      // and l[1] the list; in the other extreme calls l[0] is already the list.
      return extreme<2>(a, [](int m, const uint8_t* l, CalcValue* v) { return sgraph_list_extreme(m, l[0], l[1], v); });
    },
    "MODE FILE LIST");
CallRegister r_extreme_paired(
    "sgraph_list_extreme_paired",
    [](CallArgs& a) {
      // Here l[1] is the partner list, not a file or a frequency list.
      return extreme<2>(
          a, [](int m, const uint8_t* l, CalcValue* v) { return sgraph_list_extreme_paired(m, l[0], l[1], v); });
    },
    "MODE LIST PARTNER");
CallRegister r_extreme_freq(
    "sgraph_list_extreme_freq",
    [](CallArgs& a) {
      return extreme<2>(
          a, [](int m, const uint8_t* l, CalcValue* v) { return sgraph_list_extreme_freq(m, l[0], l[1], v); });
    },
    "MODE LIST FREQ");
CallRegister r_extreme_paired_freq(
    "sgraph_list_extreme_paired_freq",
    [](CallArgs& a) {
      // With N = 3 the array is full: list, partner, frequency, in that order.
      return extreme<3>(a, [](int m, const uint8_t* l, CalcValue* v) {
        return sgraph_list_extreme_paired_freq(m, l[0], l[1], l[2], v);
      });
    },
    "MODE LIST PARTNER FREQ");

// One name yields the object, the registered text and the function called, so these cannot drift
// apart: SHORT1(sgraph_list_max) defines r_sgraph_list_max, registered as "sgraph_list_max". The
// body has no final semicolon; the use supplies it.
#define SHORT1(NAME)                                                                                               \
  CallRegister r_##NAME(                                                                                           \
      #NAME,                                                                                                       \
      [](CallArgs& a) { return short_extreme<1>(a, [](const uint8_t* l, BcdReal* r) { return NAME(l[0], r); }); }, \
      "LIST")
// The usage text is a parameter because the second list is a frequency list for some functions and
// a partner list for others.
#define SHORT2(NAME, USAGE)                                                                           \
  CallRegister r_##NAME(                                                                              \
      #NAME,                                                                                          \
      [](CallArgs& a) {                                                                               \
        return short_extreme<2>(a, [](const uint8_t* l, BcdReal* r) { return NAME(l[0], l[1], r); }); \
      },                                                                                              \
      USAGE)
// All uses share one operand order, so the usage text is fixed.
#define SHORT3(NAME)                                                                                        \
  CallRegister r_##NAME(                                                                                    \
      #NAME,                                                                                                \
      [](CallArgs& a) {                                                                                     \
        return short_extreme<3>(a, [](const uint8_t* l, BcdReal* r) { return NAME(l[0], l[1], l[2], r); }); \
      },                                                                                                    \
      "LIST PARTNER FREQ")
SHORT1(sgraph_list_max);
SHORT1(sgraph_list_min);
SHORT2(sgraph_list_max_freq, "LIST FREQ");
SHORT2(sgraph_list_min_freq, "LIST FREQ");
SHORT2(sgraph_paired_max, "LIST PARTNER");
SHORT2(sgraph_paired_min, "LIST PARTNER");
SHORT3(sgraph_paired_max_freq);
SHORT3(sgraph_paired_min_freq);
#undef SHORT1
#undef SHORT2
#undef SHORT3

CallRegister r_data_min(
    "sgraph_data_min",
    [](CallArgs& a) {
      // This function delivers a 24-byte CalcValue where short_extreme expects a 12-byte real, so
      // the lambda takes the value into v and copies over the first half. The copy happens
      // whatever the code is; after a failure that stored nothing, zeros are printed.
      return short_extreme<2>(a, [](const uint8_t* l, BcdReal* r) {
        CalcValue v{};
        const int c = sgraph_data_min(l[0], l[1], &v);
        std::memcpy(r->bytes, v.b, 12);
        return c;
      });
    },
    "LIST FREQ");
CallRegister r_data_max(
    "sgraph_data_max",
    [](CallArgs& a) {
      // Mirrors the minimum: the first 12 of the 24 bytes are passed on, and the second half is
      // not shown.
      return short_extreme<2>(a, [](const uint8_t* l, BcdReal* r) {
        CalcValue v{};
        const int c = sgraph_data_max(l[0], l[1], &v);
        std::memcpy(r->bytes, v.b, 12);
        return c;
      });
    },
    "LIST FREQ");
CallRegister r_range(
    "sgraph_list_range",
    [](CallArgs& a) {
      uint8_t list;
      if (!a.u8(list) || !a.end()) return false;
      // Two outputs from one call, printed under their own names so that they cannot be confused.
      BcdReal lo{}, hi{};
      const int c = sgraph_list_range(list, &lo, &hi);
      a.result(std::to_string(c) + named("min", lo.bytes, 12) + named("max", hi.bytes, 12));
      return true;
    },
    "LIST");
CallRegister r_bar_window(
    "sgraph_bar_auto_window",
    [](CallArgs& a) {
      const uint8_t* ext;
      if (!record(a, kCondExSize, ext) || !a.end()) return false;
      // The four reals are handed over in the order xmin, xmax, ymin, ymax; the labels below
      // depend on that order.
      BcdReal w[4] = {};
      const int c = sgraph_bar_auto_window(ext, &w[0], &w[1], &w[2], &w[3]);
      a.result(std::to_string(c) + named("xmin", w[0].bytes, 12) + named("xmax", w[1].bytes, 12) +
               named("ymin", w[2].bytes, 12) + named("ymax", w[3].bytes, 12));
      return true;
    },
    "HEX(84 bytes)");

CallRegister r_q1("sgraph_calc_q1", list_stat<sgraph_calc_q1>, "LIST FREQ");
CallRegister r_median("sgraph_calc_median", list_stat<sgraph_calc_median>, "LIST FREQ");
CallRegister r_q3("sgraph_calc_q3", list_stat<sgraph_calc_q3>, "LIST FREQ");
CallRegister r_one_var(
    "sgraph_calc_one_var",
    [](CallArgs& a) {
      uint16_t l[2];
      if (!lists(a, l, 2)) return false;
      // The array must have kOneVarValues entries, since the call gets a bare pointer and no
      // length.
      CalcValue v[kOneVarValues] = {};
      const int c = sgraph_calc_one_var(l[0], l[1], v);
      std::string s = std::to_string(c);
      // Each entry is printed in full under the same key, so a result is identified by its
      // position in the line. The whole array is printed even when the code reports a failure.
      for (const CalcValue& x : v) s += named("value", x.b, sizeof x.b);
      a.result(s);
      return true;
    },
    "LIST FREQ");
CallRegister r_sum_xy(
    "sgraph_calc_sum_xy",
    [](CallArgs& a) {
      uint16_t l[3];
      if (!lists(a, l, 3)) return false;
      CalcValue v{};
      a.result(with_value(sgraph_calc_sum_xy(l[0], l[1], l[2], &v), v.b, sizeof v.b));
      return true;
    },
    "X Y FREQ");
CallRegister r_regression(
    "sgraph_calc_regression",
    [](CallArgs& a) {
      // The kind travels in the same array as the lists: l[0] is the kind, then X, Y and
      // frequency.
      uint16_t l[4];
      if (!lists(a, l, 4)) return false;
      CalcValue v[kRegResultValues] = {};
      const int c = sgraph_calc_regression(l[0], l[1], l[2], l[3], v);
      std::string s = std::to_string(c);
      // Just the first 12 bytes of each entry are printed, unlike in the one-variable call, which
      // shows the whole value.
      for (const CalcValue& x : v) s += named("value", x.b, 12);
      a.result(s);
      return true;
    },
    "KIND X Y FREQ");
CallRegister r_residuals(
    "sgraph_store_residuals",
    [](CallArgs& a) {
      uint16_t x, y, kind;
      // lists() cannot be used here, because it demands the end of the line and the coefficients
      // still follow.
      if (!a.u16(x) || !a.u16(y) || !a.u16(kind)) return false;
      CalcValue v[kRegResultValues] = {};
      // The coefficients go into the leading entries of a full-size result array, as the
      // regression call would lay them out for this one; the remaining entries stay zero. All the
      // reals named in the usage text must be given, even for a kind with fewer terms.
      for (int k = 0; k < kModelCoefficients; ++k)
        if (!a.real(v[k].b)) return false;
      if (!a.end()) return false;
      a.result_int(sgraph_store_residuals(x, y, kind, v));
      return true;
    },
    "X Y KIND R A R B R C R D R E");

CallRegister r_model(
    "sgraph_regression_value",
    [](CallArgs& a) {
      uint16_t kind;
      // The coefficients are an array of 12-byte reals here, not the CalcValue entries that the
      // residuals call takes.
      BcdReal x, c[kModelCoefficients];
      if (!a.u16(kind) || !a.real(x.bytes)) return false;
      // Each coefficient is required, and they are read in array order, A first. The kind comes
      // before x, whereas sgraph_store_residuals takes it after its two lists.
      for (BcdReal& r : c)
        if (!a.real(r.bytes)) return false;
      if (!a.end()) return false;
      BcdReal out{};
      sgraph_regression_value(kind, &x, c, &out);
      a.result(with_value(0, out.bytes, 12));
      return true;
    },
    "KIND R X R A R B R C R D R E");
CallRegister r_mul_rounded("sgraph_mul_rounded", rounded<sgraph_mul_rounded>, "R A R B");
CallRegister r_add_rounded("sgraph_add_rounded", rounded<sgraph_add_rounded>, "R A R B");
CallRegister r_fit(
    "sgraph_calc_fit_measures",
    [](CallArgs& a) {
      uint16_t l[4];
      if (!lists(a, l, 4)) return false;
      // Both measures start as zeros, so a call that stops early prints zeros beside its code.
      BcdReal r2{}, mse{};
      const int c = sgraph_calc_fit_measures(l[0], l[1], l[2], l[3], &r2, &mse);
      a.result(std::to_string(c) + named("r2", r2.bytes, 12) + named("mse", mse.bytes, 12));
      return true;
    },
    "KIND X Y FREQ");

CallRegister r_lists_real("sgraph_lists_real", over_lists<3, sgraph_lists_real>, "L1 L2 L3");
CallRegister r_count_xy("sgraph_count_xy", over_lists<2, sgraph_count_xy>, "X Y");
CallRegister r_count_xy_work(
    "sgraph_count_xy_work",
    [](CallArgs& a) {
      int32_t slot;
      uint16_t l[2];
      // The slot is signed and read first; lists() then takes the two list numbers and checks the
      // end of the line.
      if (!a.i32(slot) || !lists(a, l, 2)) return false;
      a.result_int(sgraph_count_xy_work(slot, l[0], l[1]));
      return true;
    },
    "SLOT X Y");
CallRegister r_count_bar("sgraph_count_bar", over_lists<3, sgraph_count_bar>, "D1 D2 D3");
// Operands are passed by position, and the type comes last here.
CallRegister r_count_reg("sgraph_count_reg", over_lists<4, sgraph_count_reg>, "X Y FREQ TYPE");
// The type comes first in this call, so a line written for sgraph_count_reg has to be reordered;
// since all four are 16-bit numbers, a mix-up would still parse.
CallRegister r_check_reg("sgraph_check_reg_count", over_lists<4, sgraph_check_reg_count>, "TYPE X Y FREQ");
CallRegister r_check_data(
    "sgraph_check_graph_data",
    [](CallArgs& a) {
      int32_t slot;
      const uint8_t *cond, *ext;
      // Only the extended record may be `null`, which reaches the call as a null pointer. The
      // plain condition has to be present at its full size.
      if (!a.i32(slot) || !record(a, kCondSize, cond) || !record(a, kCondExSize, ext, true) || !a.end()) return false;
      a.result_int(sgraph_check_graph_data(slot, cond, ext));
      return true;
    },
    "SLOT HEX(14 bytes) HEX(84 bytes)|null");
CallRegister r_type_accepted(
    "sgraph_type_accepted",
    [](CallArgs& a) {
      uint16_t t;
      if (!a.u16(t) || !a.end()) return false;
      a.result_int(sgraph_type_accepted(t));
      return true;
    },
    "TYPE");

// These calls take no operands; what they work on comes from the state of the device, which has to
// be set up beforehand.
CallRegister r_calc_one("sgraph_calc_one_var_lists", plain<sgraph_calc_one_var_lists>, "");
CallRegister r_calc_two("sgraph_calc_two_var_lists", plain<sgraph_calc_two_var_lists>, "");
CallRegister r_calc_reg("sgraph_calc_regression_lists", plain<sgraph_calc_regression_lists>, "");
CallRegister r_calc_one_sheet("sgraph_calc_one_var_sheet", plain<sgraph_calc_one_var_sheet>, "");
CallRegister r_calc_two_sheet("sgraph_calc_two_var_sheet", plain<sgraph_calc_two_var_sheet>, "");
CallRegister r_calc_reg_sheet("sgraph_calc_regression_sheet", plain<sgraph_calc_regression_sheet>, "");
// The 12 bytes in the usage text stand for kCalcCondSize, the size over_condition checks.
CallRegister r_calc_reg_graph("sgraph_calc_regression_graph", over_condition<sgraph_calc_regression_graph>,
                              "HEX(12 bytes)");
CallRegister r_two_results("sgraph_two_var_results", over_condition<sgraph_two_var_results>, "HEX(12 bytes)");
CallRegister r_reg_results("sgraph_regression_results", over_condition<sgraph_regression_results>, "HEX(12 bytes)");
CallRegister r_one_results(
    "sgraph_one_var_results",
    [](CallArgs& a) {
      const uint8_t* c;
      int32_t source;
      // The source is a separate number after the record, which is why over_condition does not fit
      // this call.
      if (!record(a, kCalcCondSize, c) || !a.i32(source) || !a.end()) return false;
      a.result_int(sgraph_one_var_results(c, source));
      return true;
    },
    "HEX(12 bytes) SOURCE");
CallRegister r_mode_results(
    "sgraph_mode_results",
    [](CallArgs& a) {
      int32_t source;
      if (!a.i32(source) || !a.end()) return false;
      // A 12-byte output printed under the general key `value`. As in list_stat, the buffer is
      // read after the call has returned, because its address alone is passed along.
      uint8_t freq[12] = {};
      a.result(with_value(sgraph_mode_results(source, freq), freq, 12));
      return true;
    },
    "SOURCE");
}  // namespace

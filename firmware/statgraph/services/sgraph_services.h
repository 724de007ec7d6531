#pragma once
// What the statistical graph engine takes from the modules above it: the
// one-variable sums and medians of the calculation functions, and the graph
// screen of graphing (redraw, flags, pixel/world conversions). The start-up
// list installs them; until then the list statistics answer error 4 and the
// screen calls do nothing (a row conversion reports "undefined").
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

struct GraphScreen;

// The six one-variable values n, mean, sum, sum of squares, sigma and s.
constexpr int kOneVarValues = 6;

// Row outcomes of the graph layer's y-to-row conversion.
constexpr uint16_t kRowAbove = 0x100;
constexpr uint16_t kRowBelow = 0x200;
constexpr uint16_t kRowUndefined = 0x1000;

struct SgraphServices {
  // The one-variable values of a list (freq null: every frequency 1), exact
  // forms off: 1, or 0 with the error value in every output.
  int (*one_var)(const CalcValue* list, const CalcValue* freq, CalcValue* out);
  // The median (freq null: none): the value or an error value in out.
  void (*median)(const CalcValue* list, const CalcValue* freq, CalcValue* out);
  // The composed graph screen shown again.
  void (*refresh)(GraphScreen* screen);
  // Sets bits in the record's flags word.
  void (*set_flags)(GraphScreen* screen, uint32_t bits);
  // The world X of a pixel column of the screen's view window.
  void (*col_to_x)(GraphScreen* screen, int32_t column, BcdReal* x);
  // The pixel row of a world Y: 0 or an outcome above, row written unless
  // the value was undefined or too far.
  uint16_t (*y_to_row)(GraphScreen* screen, const BcdReal* y, int32_t* row);
};
void sgraph_install_services(const SgraphServices& services);

int sgraph_svc_one_var(const CalcValue* list, const CalcValue* freq, CalcValue* out);
void sgraph_svc_median(const CalcValue* list, const CalcValue* freq, CalcValue* out);
void sgraph_svc_refresh(GraphScreen* screen);
void sgraph_svc_set_flags(GraphScreen* screen, uint32_t bits);
void sgraph_svc_col_to_x(GraphScreen* screen, int32_t column, BcdReal* x);
uint16_t sgraph_svc_y_to_row(GraphScreen* screen, const BcdReal* y, int32_t* row);

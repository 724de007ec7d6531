// The integral of a graph between two limits and its two lines at the
// bottom of the graph area.
#include <cstdio>
#include <cstring>

#include "firmware/calc/calc_num.h"
#include "firmware/calc/integrate/integrate.h"
#include "firmware/expr/calculus/calculus_frame.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/token/tok_text_copy.h"
#include "firmware/format/fields/fmt_fields.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/gsolv/gsolv.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/trace/gscr_text.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/print/text_print.h"

namespace {
using namespace plot_real;
// Integrates an expression between two limits and prints the limits on one text line and the
// integral, or ERROR, on the next. gsolv_integral calculates under a changed setup byte, which it
// sets again before handling either outcome. gsolv_show_integral_at goes through gsolv_area
// instead, so it can also show the area between two graphs, and it adds the Y= text at the right.
// Both redraw in one order: the refresh, the mark line, then the text.
constexpr int kMode = 0x8021;
constexpr int kBlack = 0, kWhite = 7;
constexpr int kLine7 = 150, kLine8 = 174;
// The first mask is set for the calculation, the second is what remains of the former byte
// afterwards: 0xA3 becomes 0xE3 while integrating and 0xA0 after it.
constexpr uint8_t kNestBits = 0x41, kKeptBits = 0xA0;
constexpr char kIntegralLabel[] =
    "\xE6\xBB"
    "d\x90=";

void print(int x, int y, const char* text, int colour) {
  font_print_medium_at(0, x, y, text, colour, kWhite, 0, 0, kMode, nullptr);
}

// A label and a formatted field: room for the longest field the formatter
// may give, whatever the label.
constexpr size_t kLineSize = kFmtTextSize + 16;

// A label with a white shadow, then the value in 6 characters behind it.
void limit(int x, const char* label, const BcdReal& v) {
  // The white copy, one pixel right and down, goes first so that the black label lies over it. The
  // last print repeats the label with the value behind it, so the label's width need not be
  // measured.
  print(x + 1, kLine7 + 1, label, kWhite);
  print(x, kLine7, label, kBlack);
  CalcValue cv = {};
  std::memcpy(cv.b, v.bytes, 12);
  char field[kFmtTextSize] = {};
  fmt_value_6(&cv, field);
  gscr_strip_leading_blanks(field);
  char text[kLineSize];
  // The count returned is both the field's offset and what the remaining room shrinks by, so the
  // two copies together stay within the buffer.
  const int n = str_copy_text(text, static_cast<int>(sizeof text), label);
  str_copy_text(text + n, static_cast<int>(sizeof text) - n, field);
  print(x, kLine7, text, kBlack);
}

void ordered(const BcdReal& a, const BcdReal& b, BcdReal* lo, BcdReal* hi) {
  // Equal limits are not swapped. The outputs must not be the inputs themselves: *lo is written
  // before a or b is read for *hi.
  const bool swap = holds(a, kGreater, b);
  *lo = swap ? b : a;
  *hi = swap ? a : b;
}

void draw_mark(const GsolvMarkLine* line) {
  if (line) graph_draw_line_direct(line->column, 3, line->column, 189, line->style, 0, line->colour);
}

// "Y=" and the graph's value at x, or "Y=ERROR".
bool y_text(GraphScreen* s, int index, const BcdReal& x, char* out) {
  CalcValue y = {};
  const int code = graph_eval_func_at(&x, &y, s, graph_func_table(s) + index, 1);
  // The preset text stays unless the evaluation returns 0 and its value is no error value, so the
  // caller has a line to print either way. The buffer behind out must hold kLineSize bytes.
  char field[kFmtTextSize] = "ERROR";
  const bool good = code == 0 && !val_is_error(y.b);
  if (good) {
    fmt_value_13(&y, field);
    gscr_strip_leading_blanks(field);
  }
  out[0] = 'Y', out[1] = '=';
  str_copy_text(out + 2, static_cast<int>(kLineSize) - 2, field);
  return good;
}
}  // namespace

// Prints the limits in the order given, without sorting them; with show_value 0 the second line is
// the label alone.
void gsolv_show_integral_result(const CalcValue* value, const BcdReal* lower, const BcdReal* upper, int show_value) {
  limit(0, "a=", *lower);
  limit(192, "b=", *upper);
  char text[kLineSize];
  char field[kFmtTextSize] = {};
  if (show_value) {
    fmt_value_geometry(value, field);
    gscr_strip_leading_blanks(field);
  }
  const int n = str_copy_text(text, static_cast<int>(sizeof text), kIntegralLabel);
  str_copy_text(text + n, static_cast<int>(sizeof text) - n, field);
  print(0, kLine8, text, kBlack);
}

void gsolv_show_integral_error(const BcdReal* first, const BcdReal* second) {
  BcdReal lo, hi;
  ordered(*first, *second, &lo, &hi);
  limit(0, "a=", lo);
  limit(192, "b=", hi);
  char text[kLineSize];
  std::snprintf(text, sizeof text, "%sERROR", kIntegralLabel);  // bytes: fixed characters
  print(0, kLine8, text, kBlack);
}

int gsolv_integral(const uint8_t* expression, CalcValue* result, GraphScreen* s, const BcdReal* lower,
                   const BcdReal* upper, int show, int mark, const GsolvMarkLine* line) {
  BcdReal lo, hi;
  ordered(*lower, *upper, &lo, &hi);
  if (!sbar_busy_shown()) sbar_busy_show_once();
  expr_arm_breaks();
  const uint8_t former = g_setup_record[SETUP_EVAL_CONTEXT];
  g_setup_record[SETUP_EVAL_CONTEXT] = static_cast<uint8_t>(former | kNestBits);
  CalcValue value = {};
  int ok = 1;
  // Half the width serves only as a test for equal limits: 1 and 4 give 1.5 and are integrated, 2
  // and 2 give 0 and leave the value at zero without reading the expression.
  const R h = op(op(hi, kSub, lo), kDiv, integer(2));
  if (!is_zero(h)) {
    const TokTextCopy copy(expression);  // read at every step; an evaluation may move it
    const CalcExpr expr = calculus_expr_at(copy.cursor(), nullptr);
    const BcdReal tolerance = {};
    ok = calc_integrate(&hi, &lo, &value, &tolerance, &expr);
  }
  g_setup_record[SETUP_EVAL_CONTEXT] = static_cast<uint8_t>(former & kKeptBits);
  // A failure leaves *result untouched and draws no result lines.
  if (!ok) {
    if (!mark) {
      gscr_clear_state_items();
      gscr_comgraph_clear();
    }
    return val_is_error(value.b) ? value.b[1] : 0;
  }
  if (result) *result = value;
  if (show) {
    graph_refresh_screen(s);
    if (mark) draw_mark(line);
    gsolv_show_integral_result(&value, lower, upper, 1);
  }
  return 0;
}

int gsolv_show_integral_at(GraphScreen* s, const BcdReal* first, const BcdReal* second, const BcdReal* x, int index,
                           int other, const GsolvMarkLine* line) {
  BcdReal lo, hi;
  ordered(*first, *second, &lo, &hi);
  char y[kLineSize];
  // This code is returned when the graph has no value at x; the area is then not calculated at
  // all. If the area fails, its own code replaces this one, and the Y= text is still printed
  // beside the error line.
  int code = 3;
  if (y_text(s, index, *x, y)) {
    CalcValue value = {};
    code = gsolv_area(s, index, other, &lo, &hi, &value);
    if (code == 0) {
      graph_refresh_screen(s);
      draw_mark(line);
      gsolv_show_integral_result(&value, &lo, &hi, 1);
      print(192, kLine8, y, kBlack);
      return 0;
    }
  }
  graph_refresh_screen(s);
  draw_mark(line);
  gsolv_show_integral_error(&lo, &hi);
  print(192, kLine8, y, kBlack);
  return code;
}

// The regression result screen: coefficient rows, r, r^2 and MSe, and the
// model formula, paged for the cubic and quartic kinds.
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/video_memory.h"
#include "firmware/statapp/sgraph_results/sgraph_result_common.h"
#include "firmware/statapp/sgraph_results/sgraph_results.h"
#include "firmware/statgraph/pictplot/items/pplot_state.h"
#include "firmware/storage/statresult/statresult.h"
#include "registry/message_ids.h"

namespace {
// Draws a whole regression result screen from the stored result values. sgraph_show_regression
// clears the area, prints the title and switches on the kind; coefficients() then fills rows from
// row 2 and returns the next free row, which the callers pass on as the place for r^2 and MSe. The
// formula goes in row 7, so the rows above it have to end at row 6. Rows come in two styles:
// sgraph_draw_result_value_row prints a message when a value is not stored, while quiet_row leaves
// the field blank.
constexpr int kLabelColumn = 4, kMseColumn = 3, kFormulaRow = 7;

// Formula messages: in x, y = f(t), x = f(t).
struct FormulaRow {
  int kind;
  int32_t in_x, y_of_t, x_of_t;
};
// Kinds 9 and 10 share one set of ids. The y = f(t) id of kind 14 lies outside the run, so the
// kinds with higher offsets have it 11 after in_x instead of 12: kind 15 has +2, +13 and +25.
constexpr FormulaRow kFormulas[] = {
    {9, MSG_REGRESSION_FORMULAS, MSG_REGRESSION_FORMULAS + 12, MSG_REGRESSION_FORMULAS + 23},
    {10, MSG_REGRESSION_FORMULAS, MSG_REGRESSION_FORMULAS + 12, MSG_REGRESSION_FORMULAS + 23},
    {11, MSG_REGRESSION_FORMULAS + 4, MSG_REGRESSION_FORMULAS + 15, MSG_REGRESSION_FORMULAS + 27},
    {12, MSG_REGRESSION_FORMULAS + 5, MSG_REGRESSION_FORMULAS + 16, MSG_REGRESSION_FORMULAS + 28},
    {13, MSG_REGRESSION_FORMULAS + 7, MSG_REGRESSION_FORMULAS + 18, MSG_REGRESSION_FORMULAS + 30},
    {14, MSG_REGRESSION_FORMULAS + 1, MSG_REGRESSION_FORMULA_LN_T, MSG_REGRESSION_FORMULAS + 24},
    {15, MSG_REGRESSION_FORMULAS + 2, MSG_REGRESSION_FORMULAS + 13, MSG_REGRESSION_FORMULAS + 25},
    {16, MSG_REGRESSION_FORMULAS + 3, MSG_REGRESSION_FORMULAS + 14, MSG_REGRESSION_FORMULAS + 26},
    {17, MSG_REGRESSION_FORMULAS + 8, MSG_REGRESSION_FORMULAS + 19, MSG_REGRESSION_FORMULAS + 31},
    {18, MSG_REGRESSION_FORMULAS + 9, MSG_REGRESSION_FORMULAS + 20, MSG_REGRESSION_FORMULAS + 32},
    {25, MSG_REGRESSION_FORMULAS + 10, MSG_REGRESSION_FORMULAS + 21, MSG_REGRESSION_FORMULAS + 33},
    {26, MSG_REGRESSION_FORMULAS + 11, MSG_REGRESSION_FORMULAS + 22, MSG_REGRESSION_FORMULAS + 34},
};

// The time layout is asked for only while Picture Plot runs; elsewhere layout 0 selects the
// formula in x.
void formula_row(int kind) {
  const int layout = kern_is_current_app("@PICTPLT") ? pplot_time_layout() : 0;
  msg_print_xy(kResultClipColumn, sgraph_row_y(kFormulaRow), sgraph_formula_message(kind, layout), 0, 0, 0);
}

void row(int r, int32_t label, int code, bool up = false) {
  sgraph_draw_result_value_row(r, label, code, kLabelColumn, up ? 1 : 0);
}

// A value row whose field stays blank when the value is missing or an error.
void quiet_row(int r, int32_t label, int code, int label_column) {
  // Label column 4 gives x 18 * 3 = 54, and kMseColumn 3 starts one cell earlier at x 36.
  msg_print_xy(0, sgraph_row_y(r), label, 0, 0, kResultCell * (label_column - 1));
  sgraph_result_equals(r);
  CalcValue v = {};
  // The sign of the return is tested first, so v is examined only when a value was found.
  if (var_stat_result_value(code, &v) >= 0 && !val_is_error(v.b)) sgraph_result_value(r, v);
}

constexpr int32_t kCoefLabels[5] = {MSG_LABEL_A, MSG_LABEL_B, MSG_LABEL_C, MSG_LABEL_D, MSG_LABEL_E};
constexpr int kCoefCodes[5] = {kResA, kResB, kResC, kResD, kResE};

// Coefficients `from`..`to` (0 a .. 4 e) from row 2 down, the first with
// the up mark when asked; returns the row after them.
int coefficients(int from, int to, bool up = false) {
  // coefficients(0, 3) fills rows 2 to 5 and returns 6. Only the first row can carry the up mark.
  int r = 2;
  for (int k = from; k <= to; ++k) row(r++, kCoefLabels[k], kCoefCodes[k], up && k == from);
  return r;
}

// Page 1 has a to d in rows 2 to 5, then r^2 and MSe in rows 6 and 7, which leaves no room for the
// formula. Page 2 drops a, so everything moves up one row and row 7 is free.
void cubic(int page) {
  if (page == 1) {
    sgraph_draw_fit_rows(coefficients(0, 3));
  } else if (page == 2) {
    sgraph_draw_fit_rows(coefficients(1, 3, true));
    formula_row(12);
  }
}

void quartic(int page) {
  if (page == 1) {
    // Five coefficients end at row 6, so r^2 takes row 7 and MSe has to wait for page 2. The mark
    // is printed after r^2 because both use row 7.
    quiet_row(coefficients(0, 4), MSG_LABEL_R2, kResR2, kLabelColumn);
    sgraph_result_mark(7, false);
  } else if (page == 2) {
    sgraph_draw_fit_rows(coefficients(1, 4, true));
  } else if (page == 3) {
    sgraph_draw_fit_rows(coefficients(2, 4, true));
    formula_row(13);
  }
}
}  // namespace

int32_t sgraph_formula_message(int kind, int layout) {
  // Any layout other than 1 or 2 falls back to the formula in x; a kind without an entry gives 0.
  for (const FormulaRow& f : kFormulas)
    if (f.kind == kind) return layout == 1 ? f.y_of_t : layout == 2 ? f.x_of_t : f.in_x;
  return 0;
}

void sgraph_draw_result_value_row(int r, int32_t label, int code, int label_column, int up_arrow) {
  msg_print_xy(0, sgraph_row_y(r), label, 0, 0, kResultCell * (label_column - 1));
  sgraph_result_equals(r);
  CalcValue v = {};
  // A missing value is told apart from a stored error value: the first prints the message at x
  // 108, the second leaves the field blank.
  if (var_stat_result_value(code, &v) < 0)
    msg_print_xy(kResultClipColumn, sgraph_row_y(r), MSG_MEM_ERROR, 0, 0, kResultCell * kResultValueColumn);
  else if (!val_is_error(v.b))
    sgraph_result_value(r, v);
  if (up_arrow) sgraph_result_mark(r, true);
}

void sgraph_draw_two_coef_rows(int32_t formula) {
  coefficients(0, 1);
  row(4, MSG_LABEL_R, kResR), row(5, MSG_LABEL_R2, kResR2);
  sgraph_draw_result_value_row(6, MSG_LABEL_MSE, kResMse, kMseColumn, 0);
  msg_print_xy(kResultClipColumn, sgraph_row_y(kFormulaRow), formula, 0, 0, 0);
}

// Uses rows r and r + 1, so r may be 6 at most, or 5 when a formula follows in row 7.
void sgraph_draw_fit_rows(int r) {
  quiet_row(r, MSG_LABEL_R2, kResR2, kLabelColumn);
  quiet_row(r + 1, MSG_LABEL_MSE, kResMse, kMseColumn);
}

void sgraph_draw_mse_row(int r) { sgraph_draw_result_value_row(r, MSG_LABEL_MSE, kResMse, kMseColumn, 0); }

void sgraph_show_regression(int kind, int page) {
  // The row drawers paint nothing in the value field for an error value, so without this clearing
  // an earlier screen's text would show through.
  disp_fill_rows(0, palette_colour(7));
  fkey_draw_bar();
  sgraph_result_title(kind);
  const int layout = kern_is_current_app("@PICTPLT") ? pplot_time_layout() : 0;
  switch (kind) {
    case 9:
    case 14:
    case 15:
    case 16:
    case 25:
    case 26:
      sgraph_draw_two_coef_rows(sgraph_formula_message(kind, layout));
      break;
    case 10:
      coefficients(0, 1);
      formula_row(kind);
      break;
    case 11:
      sgraph_draw_fit_rows(coefficients(0, 2));
      formula_row(kind);
      break;
    case 12:
      cubic(page);
      break;
    case 13:
      quartic(page);
      break;
    case 17:
    case 18:
      // Kind 17 has a to d, which puts MSe in row 6; kind 18 has a to c, which puts it in row 5.
      sgraph_draw_mse_row(coefficients(0, kind == 17 ? 3 : 2));
      formula_row(kind);
      break;
    default:
      break;
  }
}

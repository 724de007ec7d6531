#pragma once
// The result screens of the statistics calculations, drawn from the stored
// result values: the title with the number of value rows, the scrolling
// 1-Variable and 2-Variable lists, and the regression screen with its
// coefficients, fit values and model formula. Rows 1..8 are text rows of
// the work area (24 pixels each); text columns count from 0 (18 pixels).
// The key loops that scroll and leave them are the calculation screens'.
#include <cstdint>

#include "registry/message_ids.h"

// Result kinds besides the regression codes.
constexpr int kResultOneVar = 20, kResultTwoVar = 21, kResultMode = 19;
// Result codes of the coefficients and fit values.
enum SgraphResultCode : int {
  kResA = 17,
  kResB = 18,
  kResC = 19,
  kResD = 20,
  kResE = 21,
  kResR = 22,
  kResR2 = 23,
  kResMse = 36,
};

// Prints the title of a result kind in row 1 and returns its number of
// value rows (0, nothing printed, for an unknown kind).
int sgraph_result_title(int kind);
// Rows 2..7 of the lists from the first row index (1-based) of `total`.
void sgraph_show_one_var(int first, int total);
void sgraph_show_two_var(int first, int total);
// The whole regression screen of a kind on page 1..3.
void sgraph_show_regression(int kind, int page);
// One value row: label at x 18 * (label_column - 1), "=" in column 5, the
// value from column 6 (message "Mem Error" when not stored, blank for an
// error value); up_arrow prints the up mark in column 20.
void sgraph_draw_result_value_row(int row, int32_t label, int code, int label_column, int up_arrow);
// a, b, r, r^2, MSe and the formula message in row 7.
void sgraph_draw_two_coef_rows(int32_t formula);
// r^2 in `row` and MSe below it; a value not stored or an error stays blank.
void sgraph_draw_fit_rows(int row);
// The MSe row of SinReg and LogisticReg.
void sgraph_draw_mse_row(int row);
// The formula message of a regression kind for the running application:
// in x, or in t by Picture Plot's time layout (1 y = f(t), 2 x = f(t)).
int32_t sgraph_formula_message(int kind, int layout);

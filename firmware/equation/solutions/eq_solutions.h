#pragma once
// The solution screens' pieces: the list window, the display forms of a
// solution, and the parametric lines of a system with infinitely many
// solutions.
#include <cstddef>
#include <cstdint>

#include "firmware/equation/solutions/eq_answer_layout.h"
#include "firmware/expr/mathio/layout/math_box.h"
#include "firmware/format/digits/fmt_digits.h"
#include "firmware/number/value/calc_value.h"

// The solution list's window: the first solution shown (0-based), the
// cursor's row within the window and the rows shown (at most 5).
constexpr uint32_t kEqListRows = 5;
struct EqListWindow {
  uint32_t first, cursor, visible;
};
// The window fitted for n solutions when the selected value takes
// `extra` more 24-pixel lines at the bottom; `key` is 30023 for a move
// down (the window then wraps to the top instead of moving up).
void eq_fit_window(uint32_t n, uint32_t extra, uint32_t key, EqListWindow* w);
// The selection moved down (DOWN, RIGHT, EXE) or up (UP, LEFT), wrapping.
void eq_select_next(uint32_t n, EqListWindow* w);
void eq_select_previous(uint32_t n, EqListWindow* w);

// The display record filled from the SETUP record.
void eq_display_record_from_setup(AnswerDisplayRecord* record);
// The format code after F<>D (30046) or SHIFT+F<>D (30026) for a result of
// exact-form kind `kind` shown with `format`.
uint8_t eq_switch_format(uint8_t kind, uint8_t format, uint32_t key);
// Switches the value to its other form by `key` and lays it out into
// `text` (kAnswerTextSize bytes). Returns 1.
int eq_format_result(AnswerDisplayRecord* record, const CalcValue* value, uint32_t key, char* text);

// The solution list over "SIMLRSLT": the selected solution's full value at
// the bottom and the window of names and values, fitted for `key` (30023
// or 30018; F<>D keys switch the selected value's form). 1 shown, 0 broken
// off by a break (error box 1, the window put back).
int eq_solution_list(AnswerDisplayRecord* record, uint32_t n, EqListWindow* w, uint32_t key);

// Parametric lines: at most 6 unknowns, the work matrix 6 x 7.
constexpr uint32_t kEqWorkRows = 6, kEqWorkColumns = 7;
constexpr size_t kEqRhsSize = 516, kEqLineSize = 259;
using EqWorkMatrix = CalcValue[kEqWorkRows][kEqWorkColumns];
struct EqParamLine {
  char rhs[kEqRhsSize];    // what the screen draws behind the name
  char line[kEqLineSize];  // name, '=' and rhs: what COPY stores; empty when too long
  uint16_t width, height;
  uint16_t layout;  // 1 when the 2-D layout takes the rhs (else it is printed as text)
};
// One element of a row as the right-hand side uses it.
struct EqTerm {
  char text[kFmtTextSize];
  bool zero, one, negative, complex;
};
// Moves every row without a non-zero coefficient (columns 1..columns-1)
// behind the others, keeping the order of the rest.
void eq_sort_zero_rows(EqWorkMatrix m, uint32_t rows, uint32_t columns);
// Puts each row whose first non-zero coefficient is in column p into row p
// when that row is free, so that a reduced matrix whose leading ones are
// not on the diagonal still gives every unknown its own line.
void eq_align_pivot_rows(EqWorkMatrix m, uint32_t rows, uint32_t columns);
// The terms of row r (0-based) of the work matrix: coefficients of other
// unknowns negated (they move to the right-hand side), then each as text.
void eq_param_terms(EqWorkMatrix m, uint32_t r, uint32_t columns, EqTerm* terms);
// The right-hand side of row r (0-based) from its terms, in `out` (cap
// bytes); returns 1 for a free unknown (its own name).
int eq_param_rhs_text(const EqTerm* terms, uint32_t r, uint32_t columns, char* out, size_t cap);
// The line COPY stores: the name, '=' and the right-hand side in `line`
// (kEqLineSize bytes); false with an empty line when it would pass 255 bytes.
bool eq_param_line(const char* name, const char* rhs, char* line);
// The lines of a system of `rows` unknowns from "SIMLRSLT" (or "SIMLCOEF"
// under the QUERNDOL switch): 0, or 65535 when an element cannot be read
// or the system is larger than the work matrix.
uint32_t eq_param_solution(EqParamLine* lines, uint32_t rows, uint32_t columns);
// The right-hand side laid out (and, with draw, drawn from x with its top
// at work-area row y, scrolled `scroll` pixels left, nothing of it left of
// x) by the 2-D layout in the line's colours; false when it does not lay
// out.
bool eq_param_layout(const char* rhs, int x, int y, int scroll, bool selected, bool draw, MathBox* box);
// Every CR removed; one character replaced by another (codes above 255
// are two-byte characters; a two-byte character may become a one-byte one).
void eq_strip_cr(char* text);
void eq_replace_char(char* text, uint32_t old_code, uint32_t new_code);

// Parametric screen: the selected line, its pixel row and sideways scroll
// (in 18-pixel steps; a scrolled line shows a scroll mark in its first
// character cell, x 54-71).
struct EqParamView {
  uint32_t count, selected;
  int top;
  uint32_t scroll;
};
// The first line selected, under the heading.
void eq_param_start(uint32_t count, EqParamView* view);
void eq_param_draw(const EqParamLine* lines, const EqParamView* view);
// UP (30018) or DOWN (30023) on the parametric lines.
void eq_param_move(const EqParamLine* lines, uint32_t key, EqParamView* view);

#pragma once
// The Conics application's forms: the formula of each form code laid out
// in a list row or at the top of the graph screen, its picture in the form
// list, the fraction bar, and the angle turns of the trace readout.
// Form codes: 1-9 rectangular, 17-31 polar, 33-38 parametric; any other
// code draws nothing. Work-area coordinates.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

// The formula of form `code` in palette colour `colour`: with `in_list` in
// list row `row` (24-pixel rows), else at the top left of the graph screen.
void conic_draw_formula(int row, int colour, int code, int in_list);
// The form's picture at x 298, top 24 * (row - 1), in `colour` on white.
void conic_draw_form_icon(int row, int code, int colour);
// Two pixel rows (row, row + 1) from x_from to x_to - 1; nothing when
// x_from >= x_to.
void conic_fraction_bar(int colour, int row, int x_from, int x_to);
// k quarter turns (0..4) in the SETUP angle unit: 90, 100 grads or pi / 2
// a quarter; radians give the exact 1 pi form while exact results are on.
// Any other k leaves *out as it was. Returns out.
BcdReal* gscr_quarter_turn(int k, BcdReal* out);

#pragma once
// COPY of LinearReg tTest: the regression line y = a + bx stored as a graph
// function of the statistics application.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

// The lists the tTest ran on (statistics list numbers; freq 0: none).
struct StatLineLists {
  int32_t x, y, freq;
};

// The COPY's formula: the line fitted again on the tTest's lists, unrounded
// (the record keeps a tidied a), as b·X+a where that text, evaluated as the
// graphs evaluate it, holds the line within 1E-10 of its spread at every x
// of the data, else about x̄ as the graph screen's COPY writes it; the
// record's intercept a (record[0]) and slope b (record[1]) where the lists
// give no line. b·X+a is b's full text, "X", the plus token and a's full
// text; the formula is brought to linear form unless SETUP byte 83 is set.
// 0, or an error code when it does not fit `size` bytes.
int stat_line_formula(const BcdReal* record, const StatLineLists& lists, char* out, int size);
// Builds the formula and stores it as graph function `number` (1-20): 0 or
// an error code.
int stat_regression_text(int number, const BcdReal* record, const StatLineLists& lists);
// The selection of the graph function and the copy; errors in the error box.
void stat_copy_regression(const BcdReal* record, const StatLineLists& lists);

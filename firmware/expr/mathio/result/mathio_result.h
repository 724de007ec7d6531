#pragma once
// Calculation results as 2-D text: exact fractions stacked or mixed, surds
// with radicals, lists in braces, matrices in brackets; the caller lays the
// text out. Results may reach 1,024 bytes, more than an edit buffer holds,
// so they have their own buffer and are never copied into an edit buffer
// without a bound. Firmware thread only.
#include <cstdint>

#include "firmware/number/value/calc_value.h"

constexpr int kMathResultLimit = 1024;

struct MathResultText {
  uint8_t text[kMathResultLimit + 1];
};

// Answer kinds a document gives a result line.
enum MathAnswerKind : int {
  MATH_ANSWER_BUILT = 0,
  MATH_ANSWER_LINEAR = 5,    // the linear result text
  MATH_ANSWER_FRACTION = 8,  // converted to a fraction first
  MATH_ANSWER_PLAIN_LOW = 9,
  MATH_ANSWER_PLAIN_HIGH = 10,  // the plain text, direction 0 / 1
  MATH_ANSWER_DECIMAL = 11,     // exact forms as plain decimals first
};

// The result for a value: empty for an error value, and for a list or matrix
// too large for 2-D (more than 20 elements or 6 x 6, or past 1,024 bytes),
// when the caller shows its line form instead. *linear is set when the text
// is linear (answer kind 5).
void mathio_show_result(const CalcValue* value, MathResultText* out, int answer_kind, int* linear);
// A scalar; false when it cannot be built.
bool mathio_show_value(const CalcValue* value, MathResultText* out, int answer_kind);
bool mathio_show_list(const CalcValue* list, MathResultText* out);
bool mathio_show_matrix(const CalcValue* matrix, MathResultText* out);

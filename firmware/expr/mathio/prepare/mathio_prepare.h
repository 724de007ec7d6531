#pragma once
// Linear input into 2-D form: an operator-precedence pass with the
// evaluator's priorities that builds token strings instead of values, so
// that powers, fractions, roots, |x|, e^, 10^, derivatives, sums, integrals,
// logab and matrix literals become templates and redundant brackets go.
#include <cstdint>

#include "firmware/expr/token/token.h"

// MathFormFlags.
enum MathFormFlag : uint32_t {
  MF_VARIABLE_MASK = 0x0F,  // the variable of an empty derivative value box: 1 X, 2 Y, 4 theta, 8 T
  MF_IN_STRING = 1u << 4,
  MF_IN_LIST_NAME = 1u << 6,
  MF_NO_LIST_CHECK = 1u << 7,
  MF_LETTER_VALUES = 1u << 8,
  MF_BRACKET_PRODUCT = 1u << 9,
};

// Converts the token string in buffer (256 bytes) in place. Returns the
// source bytes consumed (with stop_at_first_end: up to the end of the
// first expression, which alone is kept), or 0 with the buffer unchanged
// in Base-N mode, for an empty buffer and on any failure.
int expr_prepare_buffer(uint8_t* buffer, bool stop_at_first_end, uint32_t flags);

// The operator stack's capacity at the start of a conversion.
constexpr uint8_t kOperatorCapacityOpen = 255;

// Walks the template whose head the token holds (the cursor behind it) as
// the conversion would, only copying its boxes: false when it is malformed.
// The token record ends at the token after the template.
bool mathio_check_template(TokCursor* cursor, Token* token);

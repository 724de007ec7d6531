#pragma once
// Brackets that 2-D text implies but does not write: the divisor after the
// division sign (unless it is a bracket group already), and a fraction
// written right after an operand. Inserted
// before 2-D text is stored for evaluation so that it evaluates as shown.
#include <cstdint>

#include "firmware/expr/mathio/edit/math_edit_state.h"

// Per byte position, the brackets to insert before that byte: closings
// are written before openings.
struct ImpliedBracketMarks {
  uint8_t closings[kMathBufferSize];
  uint8_t openings[kMathBufferSize];
};

constexpr uint8_t kBracketAttribute = 'p';

// Marks the brackets of text; true when there is at least one. error: 0,
// or 4 when the text with its brackets would exceed `limit` (at most 255)
// bytes, and then false. last_divisor: offset of the last divisor found.
bool mathio_find_implied_brackets(const uint8_t* text, ImpliedBracketMarks* marks, int limit, int* last_divisor,
                                  int* error);
// Copies text with the marked brackets into out (and the attributes, each
// inserted bracket taking kBracketAttribute, when with_attributes).
bool mathio_apply_implied_brackets(const uint8_t* text, const ImpliedBracketMarks* marks, uint8_t* out,
                                   uint8_t* out_attributes, const uint8_t* text_attributes, bool with_attributes);
// Both, in place; nothing changes on error.
void mathio_bracket_string(uint8_t* text, int limit, int* last_divisor, int* error);
void mathio_bracket_edit_buffer(MathEditBuffer* buffer);
// Prepares an edited line for running: the implied brackets written into
// its text (and attributes, when in use), the cursor (may be null) kept
// before the same byte. 1 when the line was rewritten; 0 when it needed no
// bracket or would no longer fit (then it is unchanged).
int mathio_prepare_line(MathEditBuffer* line, uint16_t* cursor);

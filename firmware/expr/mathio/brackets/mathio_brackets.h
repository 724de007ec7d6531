#pragma once
// Brackets that 2-D text implies but does not write: the divisor after the
// division sign, and a fraction written right after an operand. Inserted
// before 2-D text is stored for evaluation so that it evaluates as shown.
#include <cstdint>

#include "firmware/expr/mathio/edit/math_edit_state.h"

// Per byte position, the brackets to insert before that byte: closings
// are written before openings.
struct ImpliedBracketMarks {
  uint8_t closings[kMathBufferSize];
  uint8_t openings[kMathBufferSize];
};

// An edit buffer of the notebook: tokens, their attributes, and whether
// the attributes are in use.
struct MathEditBuffer {
  uint8_t text[kMathBufferSize];
  uint8_t attributes[kMathBufferSize];
  uint32_t uses_attributes;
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

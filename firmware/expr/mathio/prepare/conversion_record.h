#pragma once
// The work record of the linear-to-2-D conversion: pending operand strings,
// the operator stack (operated by the evaluator's own stack operations),
// the string state and the conversion flags. Cleared by each conversion.
#include <cstdint>

#include "firmware/expr/core/expr_core.h"
#include "firmware/expr/mathio/prepare/tok_buf.h"

constexpr int kStringStackSlots = 11;

struct ConversionRecord {
  uint8_t string_count;
  uint8_t strings[kStringStackSlots][kCalcStringSize];
  ParserState operators;  // only its operator stack is used
  int32_t in_string;      // nonzero while a string literal's contents are copied
  int32_t list_length;    // the list-length check inside strings; -1 a mismatch
  uint32_t flags;         // MathFormFlag
  bool failed;            // a stack overflowed or the structure cannot be built
  int depth;              // nested conversions under way
};

// Pushes a copy of s (and clears s); false for a twelfth string.
bool str_stack_push(ConversionRecord* record, uint8_t* s);
// Copies the top string into out and drops it; an empty string when none.
bool str_stack_pop(ConversionRecord* record, uint8_t* out);

#pragma once
// The stored expressions a reference names: function memories f1-f6 and fn,
// and the graph functions GraphY, Graphr, GraphXt, GraphYt and GraphX.
#include <cstdint>

#include "firmware/expr/core/expr_core.h"

// The reference token (0x14-0x19, 0xF91B, 0x7FF0-0x7FF4) and the number.
struct FunctionName {
  uint16_t token;
  uint8_t number;
};

// The separator 0xF6 of a parametric text (two-byte tokens stepped over
// whole), or null.
const uint8_t* tok_find_separator(const uint8_t* text);

// Points *text at the referenced text: 1, or 0 with error 77 (missing or
// empty part), 2 (a type of another token) or 23 (an unknown type) in value.
int expr_function_text(const FunctionName* name, TokCursor* text, TupleValue* value);

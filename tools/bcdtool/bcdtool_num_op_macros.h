// Shapes of the number library's operation entries: each macro defines
// op_<fn>, which runs the routine on the operands and writes "CODE |TEXT|"
// (or "CODE VT") of the first operand afterwards.
#pragma once
#include <cstdint>
#include <string>

#include "tools/bcdtool/bcdtool_num_ops.h"

// show(code, x) writes the line: num_tool_code_text or num_tool_code_vt.
#define NUM_BINARY_AS(fn, show)                         \
  bool op_##fn(NumToolOperand* o, std::string* out) {   \
    uint16_t code = fn(&o[0].work, &o[1].work);         \
    *out = show(code, &o[0].work);                      \
    return true;                                        \
  }
#define NUM_UNARY_AS(fn, show)                          \
  bool op_##fn(NumToolOperand* o, std::string* out) {   \
    uint16_t code = fn(&o[0].work);                     \
    *out = show(code, &o[0].work);                      \
    return true;                                        \
  }
// A value and an angle unit (or other 16-bit operand).
#define NUM_UNIT_AS(fn, show)                                             \
  bool op_##fn(NumToolOperand* o, std::string* out) {                     \
    uint16_t code = fn(&o[0].work, static_cast<uint16_t>(o[1].i));        \
    *out = show(code, &o[0].work);                                        \
    return true;                                                          \
  }
#define NUM_BINARY(fn) NUM_BINARY_AS(fn, num_tool_code_text)
#define NUM_UNARY(fn) NUM_UNARY_AS(fn, num_tool_code_text)
#define NUM_UNIT(fn) NUM_UNIT_AS(fn, num_tool_code_text)

// Tests that print their integer result.
#define NUM_TEST2(fn)                                   \
  bool op_##fn(NumToolOperand* o, std::string* out) {   \
    *out = std::to_string(fn(&o[0].work, &o[1].work));  \
    return true;                                        \
  }
#define NUM_TEST1(fn)                                   \
  bool op_##fn(NumToolOperand* o, std::string* out) {   \
    *out = std::to_string(fn(&o[0].work));              \
    return true;                                        \
  }

// Exact-aware routines print "CODE VT" of the first operand afterwards.
#define NUM_BINARY_VT(fn) NUM_BINARY_AS(fn, num_tool_code_vt)
#define NUM_UNARY_VT(fn) NUM_UNARY_AS(fn, num_tool_code_vt)
#define NUM_UNIT_VT(fn) NUM_UNIT_AS(fn, num_tool_code_vt)

#define NUM_ENTRY(fn, args) {#fn, args, op_##fn}

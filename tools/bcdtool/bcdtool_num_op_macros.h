// Shapes of the number library's operation entries: each macro defines
// op_<fn>, which runs the routine on the operands and writes "CODE |TEXT|"
// with the text of the first operand afterwards.
#pragma once
#include <cstdint>
#include <string>

#include "tools/bcdtool/bcdtool_num_ops.h"

#define NUM_BINARY(fn)                                  \
  bool op_##fn(NumToolOperand* o, std::string* out) {   \
    uint16_t code = fn(&o[0].work, &o[1].work);         \
    *out = num_tool_code_text(code, &o[0].work);        \
    return true;                                        \
  }
#define NUM_UNARY(fn)                                   \
  bool op_##fn(NumToolOperand* o, std::string* out) {   \
    uint16_t code = fn(&o[0].work);                     \
    *out = num_tool_code_text(code, &o[0].work);        \
    return true;                                        \
  }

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
#define NUM_BINARY_VT(fn)                               \
  bool op_##fn(NumToolOperand* o, std::string* out) {   \
    uint16_t code = fn(&o[0].work, &o[1].work);         \
    *out = num_tool_code_vt(code, &o[0].work);          \
    return true;                                        \
  }
#define NUM_UNARY_VT(fn)                                \
  bool op_##fn(NumToolOperand* o, std::string* out) {   \
    uint16_t code = fn(&o[0].work);                     \
    *out = num_tool_code_vt(code, &o[0].work);          \
    return true;                                        \
  }

#define NUM_ENTRY(fn, args) {#fn, args, op_##fn}

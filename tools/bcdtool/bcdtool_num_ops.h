// The number library's operation tables of bcdtool.
#pragma once
#include <cstdint>
#include <string>

#include "firmware/number/stored/bcd_real.h"

struct NumToolOperand {
  BcdWork work;
  BcdReal real;
  long long i;
  std::string text;
};

// Runs the routine and writes its output line; false prints BADARG.
using NumToolRun = bool (*)(NumToolOperand* ops, std::string* out);

struct NumToolOp {
  const char* name;
  const char* args;
  NumToolRun run;
};

extern const NumToolOp num_tool_ops_stored[];    // conversions and text
extern const NumToolOp num_tool_ops_work[];      // arithmetic and functions
extern const NumToolOp num_tool_ops_compare[];   // comparisons and integer operations
extern const NumToolOp* const num_tool_tables[];

std::string num_tool_hex(const uint8_t* p, int n);
// "CODE |TEXT|" with the 22-character text of x.
std::string num_tool_code_text(uint16_t code, const BcdWork* x);

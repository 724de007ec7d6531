// The number library's operation tables of bcdtool.
#pragma once
#include <cstdint>
#include <string>

#include "firmware/number/exact/exact_forms.h"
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
extern const NumToolOp num_tool_ops_exact[];     // exact forms: packing and evaluation
extern const NumToolOp num_tool_ops_exact_arith[];  // exact-aware arithmetic
extern const NumToolOp num_tool_ops_fraction[];  // decimal to fraction, Simp
extern const NumToolOp num_tool_ops_surd[];      // surd terms, pairs and roots
extern const NumToolOp num_tool_ops_pi_trig[];   // pi forms, exact trigonometry, recognition
extern const NumToolOp num_tool_ops_integer[];   // GCD, LCM, MOD_Exp, units, unsigned 32 bits
extern const NumToolOp num_tool_ops_complex[];   // complex entries and working routines
extern const NumToolOp num_tool_ops_entries[];   // operations on stored reals
extern const NumToolOp num_tool_ops_bits_prob[]; // bitwise operations, probabilities, estimates
extern const NumToolOp* const num_tool_tables[];

std::string num_tool_hex(const uint8_t* p, int n);
// "CODE |TEXT|" with the 22-character text of x.
std::string num_tool_code_text(uint16_t code, const BcdWork* x);
// "CODE VT" with the value text of x.
std::string num_tool_code_vt(uint16_t code, const BcdWork* x);
// The value texts of n records, separated by blanks.
// The value text of a stored real (loaded with its exact form).
std::string num_tool_real_vt(const BcdReal* x);
std::string num_tool_vts(const BcdWork* const* xs, int n);
// A MixedFraction from the operands SIGN WHOLE NUMERATOR DENOMINATOR, and
// "CODE SIGN W N D" of one.
MixedFraction num_tool_fraction_of(const NumToolOperand* o);
std::string num_tool_fraction_text(uint16_t code, const MixedFraction& f);

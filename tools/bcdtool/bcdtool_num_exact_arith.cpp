// bcdtool: the exact-aware arithmetic. Routines print "CODE VT", tests their
// integer, record routines the record's fields.
#include "firmware/number/exact/exact_arith.h"
#include "tools/bcdtool/bcdtool_num_op_macros.h"
#include "tools/bcdtool/bcdtool_num_ops.h"

namespace {

// Makes the exact-aware arithmetic, relations, integer operations and fraction routines callable
// by name. The macro-made wrappers come in two kinds: one prints the return code and then the
// first operand as the routine leaves it, the other prints a bare integer. The relations belong to
// the first kind, so what they leave in the operand is shown after the code, while
// num_work_cmp_plain and its like print their integer directly. Handwritten wrappers serve the
// routines that have a separate output, a third argument, a second operand to show or a mixed
// fraction record. Nothing here is kept between calls.
NUM_TEST2(num_exact_kind2)
NUM_TEST2(num_exact_kind_div)
NUM_BINARY_VT(num_exact_add)
NUM_BINARY_VT(num_exact_sub)
NUM_BINARY_VT(num_exact_add_alt)
NUM_BINARY_VT(num_exact_sub_alt)
NUM_BINARY_VT(num_exact_mul)
NUM_BINARY_VT(num_exact_div)
NUM_BINARY_VT(num_exact_div_frac)
NUM_BINARY_VT(num_exact_pow)
NUM_BINARY_VT(num_exact_pow_negative)
NUM_BINARY_VT(num_exact_pow_half)
NUM_BINARY_VT(num_exact_rel_eq)
NUM_BINARY_VT(num_exact_rel_ne)
NUM_BINARY_VT(num_exact_rel_lt)
NUM_BINARY_VT(num_exact_rel_gt)
NUM_BINARY_VT(num_exact_rel_le)
NUM_BINARY_VT(num_exact_rel_ge)
NUM_BINARY_VT(num_exact_npr)
NUM_BINARY_VT(num_exact_ncr)
NUM_BINARY_VT(num_exact_and)
NUM_BINARY_VT(num_exact_or)
NUM_BINARY_VT(num_exact_xor)
NUM_BINARY_VT(num_exact_rmdr)
NUM_BINARY_VT(num_exact_mod)
NUM_BINARY_VT(num_exact_int_div)
NUM_UNARY_VT(num_exact_sqrt)
NUM_UNARY_VT(num_work_abs_exact)
NUM_UNARY_VT(num_work_negate_exact)
NUM_UNARY_VT(num_exact_tidy)
NUM_UNARY_VT(num_exact_square)
NUM_UNARY_VT(num_exact_reciprocal)
NUM_UNARY_VT(num_exact_signum)
NUM_TEST2(num_work_cmp_plain)
NUM_TEST1(num_work_sign_plain)
NUM_TEST1(num_work_cmp_one)
NUM_TEST2(num_work_abs_within)
NUM_TEST1(num_work_is_even)
NUM_TEST1(num_work_is_odd)
NUM_TEST1(num_exact_exponent)
NUM_BINARY_VT(num_exact_frac_add)
NUM_BINARY_VT(num_exact_frac_sub)
NUM_BINARY_VT(num_exact_frac_mul)
NUM_BINARY_VT(num_exact_frac_div)
NUM_BINARY_VT(num_exact_frac_pow)
NUM_UNARY_VT(num_exact_frac_sqrt)
NUM_BINARY_VT(num_work_gcd_quiet)

bool op_num_exact_to_int16(NumToolOperand* o, std::string* out) {
  // The number is shown only for code 0: a result of -7 prints "0 -7", while a nonzero code stands
  // alone on the line because v then holds no result to report. Starting v at 0 keeps it defined
  // either way.
  int16_t v = 0;
  uint16_t code = num_exact_to_int16(&o[0].work, &v);
  *out = std::to_string(code) + (code ? "" : " " + std::to_string(v));
  return true;
}

// Written by hand because the macro shapes have no place for the third argument, an int taken from
// slot 2. num_work_gcd_quiet lacks that argument and so uses the macro. Either way the printed
// value is the first operand after the call.
bool op_num_work_gcd(NumToolOperand* o, std::string* out) {
  uint16_t code = num_work_gcd(&o[0].work, &o[1].work, static_cast<int>(o[2].i));
  *out = num_tool_code_vt(code, &o[0].work);
  return true;
}

// The routine changes the record in place and its wrapper takes no code from it, so a fixed 0 is
// printed to keep the "CODE SIGN W N D" layout. The sign has already been brought to -1 or 1
// before the call.
bool op_num_exact_frac_improper(NumToolOperand* o, std::string* out) {
  MixedFraction f = num_tool_fraction_of(o);
  num_exact_frac_improper(&f);
  *out = num_tool_fraction_text(0, f);
  return true;
}

// Prints a fixed 0 as well, so the leading number says nothing about how the normalizing went.
bool op_num_exact_frac_normalize(NumToolOperand* o, std::string* out) {
  MixedFraction f = num_tool_fraction_of(o);
  num_exact_frac_normalize(&f);
  *out = num_tool_fraction_text(0, f);
  return true;
}

// Unlike the two wrappers above, this one prints a code that comes from the routine. The record is
// printed whatever that code is, so after a nonzero code the fields show the state the routine
// stopped in.
bool op_num_exact_frac_carry(NumToolOperand* o, std::string* out) {
  MixedFraction f = num_tool_fraction_of(o);
  uint16_t code = num_exact_frac_carry(&f);
  *out = num_tool_fraction_text(code, f);
  return true;
}

// Both operands are handed over for changing and both are printed after the code. NUM_BINARY_VT
// would show only the first and hide what happened to the second.
bool op_num_exact_frac_reduce(NumToolOperand* o, std::string* out) {
  uint16_t code = num_exact_frac_reduce(&o[0].work, &o[1].work);
  const BcdWork* xs[2] = {&o[0].work, &o[1].work};
  *out = std::to_string(code) + " " + num_tool_vts(xs, 2);
  return true;
}

}  // namespace

// Rows are tied to wrappers by name, so their order need not follow the definitions above. The
// letters are kept in step by hand: wrappers from the two-operand macros read slots 0 and 1 and
// need "WW", the one-operand ones need "W", and num_work_gcd adds an H for its integer. A row with
// too few letters would still compile, yet its wrapper would read a slot the letters do not
// announce.
extern const NumToolOp num_tool_ops_exact_arith[] = {
    NUM_ENTRY(num_exact_kind2, "WW"), NUM_ENTRY(num_exact_kind_div, "WW"),
    NUM_ENTRY(num_exact_add, "WW"), NUM_ENTRY(num_exact_sub, "WW"),
    NUM_ENTRY(num_exact_add_alt, "WW"), NUM_ENTRY(num_exact_sub_alt, "WW"),
    NUM_ENTRY(num_exact_mul, "WW"), NUM_ENTRY(num_exact_div, "WW"),
    NUM_ENTRY(num_exact_div_frac, "WW"), NUM_ENTRY(num_exact_pow, "WW"),
    NUM_ENTRY(num_exact_pow_negative, "WW"), NUM_ENTRY(num_exact_pow_half, "WW"),
    NUM_ENTRY(num_exact_rel_eq, "WW"), NUM_ENTRY(num_exact_rel_ne, "WW"),
    NUM_ENTRY(num_exact_rel_lt, "WW"), NUM_ENTRY(num_exact_rel_gt, "WW"),
    NUM_ENTRY(num_exact_rel_le, "WW"), NUM_ENTRY(num_exact_rel_ge, "WW"),
    NUM_ENTRY(num_exact_npr, "WW"), NUM_ENTRY(num_exact_ncr, "WW"),
    NUM_ENTRY(num_exact_and, "WW"), NUM_ENTRY(num_exact_or, "WW"),
    NUM_ENTRY(num_exact_xor, "WW"), NUM_ENTRY(num_exact_rmdr, "WW"),
    NUM_ENTRY(num_exact_mod, "WW"), NUM_ENTRY(num_exact_int_div, "WW"),
    NUM_ENTRY(num_exact_sqrt, "W"), NUM_ENTRY(num_work_abs_exact, "W"),
    NUM_ENTRY(num_work_negate_exact, "W"), NUM_ENTRY(num_exact_tidy, "W"),
    NUM_ENTRY(num_exact_square, "W"), NUM_ENTRY(num_exact_reciprocal, "W"),
    NUM_ENTRY(num_exact_signum, "W"), NUM_ENTRY(num_work_cmp_plain, "WW"),
    NUM_ENTRY(num_work_sign_plain, "W"), NUM_ENTRY(num_work_cmp_one, "W"),
    NUM_ENTRY(num_work_abs_within, "WW"), NUM_ENTRY(num_work_is_even, "W"),
    NUM_ENTRY(num_work_is_odd, "W"), NUM_ENTRY(num_exact_exponent, "W"),
    NUM_ENTRY(num_exact_to_int16, "W"), NUM_ENTRY(num_exact_frac_add, "WW"),
    NUM_ENTRY(num_exact_frac_sub, "WW"), NUM_ENTRY(num_exact_frac_mul, "WW"),
    NUM_ENTRY(num_exact_frac_div, "WW"), NUM_ENTRY(num_exact_frac_pow, "WW"),
    NUM_ENTRY(num_exact_frac_sqrt, "W"), NUM_ENTRY(num_exact_frac_improper, "HWWW"),
    NUM_ENTRY(num_exact_frac_reduce, "WW"), NUM_ENTRY(num_exact_frac_normalize, "HWWW"),
    NUM_ENTRY(num_exact_frac_carry, "HWWW"), NUM_ENTRY(num_work_gcd, "WWH"),
    NUM_ENTRY(num_work_gcd_quiet, "WW"),
    {nullptr, nullptr, nullptr},
};

// bcdtool: comparisons, relations, logic and integer operations. Tests print
// their integer result; routines that change their operand "CODE |TEXT|".
#include "firmware/number/work/num_work.h"
#include "tools/bcdtool/bcdtool_num_op_macros.h"
#include "tools/bcdtool/bcdtool_num_ops.h"

namespace {

// For routines that change a working number by a count. The count is narrowed to 16 bits, and the
// text is made after the call because the result replaces o[0].work.
#define NUM_COUNT(fn)                                                     \
  bool op_##fn(NumToolOperand* o, std::string* out) {                     \
    uint16_t code = fn(&o[0].work, static_cast<int16_t>(o[1].i));         \
    *out = num_tool_code_text(code, &o[0].work);                          \
    return true;                                                          \
  }
// Each line defines one function called op_ plus the routine's name, and the table at the end
// refers to it by that name. A new routine needs a line in both places: without this one its table
// entry does not compile, and without the entry no line can call it. The macro also fixes which
// operands are read, so it has to agree with the letters in the table.
NUM_TEST2(num_work_cmp)
NUM_TEST2(num_work_cmp_reg)
NUM_TEST1(num_work_sign)
NUM_TEST1(num_work_sign2)
NUM_TEST2(num_work_equal)
NUM_TEST1(num_work_nonzero)
NUM_TEST2(num_work_cmp_inf)
NUM_TEST1(num_work_sign_inf)
NUM_TEST2(num_work_equal_inf)
NUM_TEST1(num_work_nonzero_inf)
NUM_TEST2(num_work_equal_tol)
NUM_TEST2(num_work_cmp_tol)
NUM_TEST1(num_work_exponent)
NUM_BINARY(num_work_rel_eq)
NUM_BINARY(num_work_rel_ne)
NUM_BINARY(num_work_rel_lt)
NUM_BINARY(num_work_rel_gt)
NUM_BINARY(num_work_rel_le)
NUM_BINARY(num_work_rel_ge)
NUM_BINARY(num_work_and)
NUM_BINARY(num_work_or)
NUM_BINARY(num_work_xor)
NUM_UNARY(num_work_not)
NUM_UNARY(num_work_int)
NUM_UNARY(num_work_frac)
NUM_UNARY(num_work_intg)
NUM_UNARY(num_work_round_int)
NUM_COUNT(num_work_round_digits)
NUM_COUNT(num_work_round_digits_up)
NUM_UNARY(num_work_trim_digits)
NUM_BINARY(num_work_npr)
NUM_BINARY(num_work_ncr)
NUM_UNARY(num_work_factorial)
NUM_BINARY(num_work_rmdr_core)
NUM_BINARY(num_work_mod)
NUM_BINARY(num_work_rmdr)
NUM_BINARY(num_work_int_div)
NUM_UNARY(num_work_exponent_value)
NUM_COUNT(num_work_scale10)

bool op_num_work_set_small16(NumToolOperand* o, std::string* out) {
  // The only operand is an integer, so the routine gets a zeroed local record to write its result
  // into, and that record is printed.
  BcdWork x = {};
  uint16_t code = num_work_set_small16(&x, static_cast<int16_t>(o[0].i));
  *out = num_tool_code_text(code, &x);
  return true;
}

// Prints the code and adds the integer only when the code is 0: a result of 12 gives "0 12", while
// a code of 3 gives just "3". The value is thus never shown for a conversion that reported a
// nonzero code.
bool op_num_work_to_int16(NumToolOperand* o, std::string* out) {
  int16_t v = 0;
  uint16_t code = num_work_to_int16(&o[0].work, &v);
  *out = std::to_string(code) + (code ? "" : " " + std::to_string(v));
  return true;
}

bool op_num_work_to_int32(NumToolOperand* o, std::string* out) {
  // The routine writes through a pointer to this exact type, so the 16-bit function above cannot
  // be shared, though the printed form is the same.
  int32_t v = 0;
  uint16_t code = num_work_to_int32(&o[0].work, &v);
  *out = std::to_string(code) + (code ? "" : " " + std::to_string(v));
  return true;
}

// Builds the printed name and the function name from one word, so the two cannot drift apart.
#define ENTRY(fn, args) {#fn, args, op_##fn}

}  // namespace

// The letters describe the operands in order, and the functions rely on it: "WH" goes with code
// that reads o[0].work and o[1].i, while the single "H" of num_work_set_small16 goes with o[0].i.
// Changing the letters without the function would make it read a field that was not filled. The
// row of nulls ends the table.
extern const NumToolOp num_tool_ops_compare[] = {
    ENTRY(num_work_cmp, "WW"), ENTRY(num_work_cmp_reg, "WW"), ENTRY(num_work_sign, "W"),
    ENTRY(num_work_sign2, "W"), ENTRY(num_work_equal, "WW"), ENTRY(num_work_nonzero, "W"),
    ENTRY(num_work_cmp_inf, "WW"), ENTRY(num_work_sign_inf, "W"), ENTRY(num_work_equal_inf, "WW"),
    ENTRY(num_work_nonzero_inf, "W"), ENTRY(num_work_equal_tol, "WW"), ENTRY(num_work_cmp_tol, "WW"),
    ENTRY(num_work_exponent, "W"), ENTRY(num_work_rel_eq, "WW"), ENTRY(num_work_rel_ne, "WW"),
    ENTRY(num_work_rel_lt, "WW"), ENTRY(num_work_rel_gt, "WW"), ENTRY(num_work_rel_le, "WW"),
    ENTRY(num_work_rel_ge, "WW"), ENTRY(num_work_and, "WW"), ENTRY(num_work_or, "WW"),
    ENTRY(num_work_xor, "WW"), ENTRY(num_work_not, "W"), ENTRY(num_work_int, "W"),
    ENTRY(num_work_frac, "W"), ENTRY(num_work_intg, "W"), ENTRY(num_work_round_int, "W"),
    ENTRY(num_work_round_digits, "WH"), ENTRY(num_work_round_digits_up, "WH"),
    ENTRY(num_work_trim_digits, "W"), ENTRY(num_work_npr, "WW"), ENTRY(num_work_ncr, "WW"),
    ENTRY(num_work_factorial, "W"), ENTRY(num_work_rmdr_core, "WW"), ENTRY(num_work_mod, "WW"),
    ENTRY(num_work_rmdr, "WW"), ENTRY(num_work_int_div, "WW"), ENTRY(num_work_exponent_value, "W"),
    ENTRY(num_work_scale10, "WH"), ENTRY(num_work_set_small16, "H"), ENTRY(num_work_to_int16, "W"),
    ENTRY(num_work_to_int32, "W"),
    {nullptr, nullptr, nullptr},
};

// bcdtool: working-form arithmetic and functions. Each prints "CODE |TEXT|"
// with the text of the first operand afterwards.
#include "firmware/number/work/num_work.h"
#include "tools/bcdtool/bcdtool.h"
#include "tools/bcdtool/bcdtool_num_op_macros.h"
#include "tools/bcdtool/bcdtool_num_ops.h"

namespace {

// Wrappers that run arithmetic and functions on working values. Macros make the repetitive ones by
// operand shape: two values, one value, or a value with a unit; the four after them have other
// operands or print something else. The runner finds a row in the closing table, parses the
// operands by its letters and calls the function the row names. A false return makes the runner
// answer BADARG.
NUM_BINARY(num_work_add)
NUM_BINARY(num_work_add_alt)
NUM_BINARY(num_work_sub)
NUM_BINARY(num_work_sub_alt)
NUM_BINARY(num_work_mul)
NUM_BINARY(num_work_div)
NUM_BINARY(num_work_pow)
NUM_BINARY(num_work_add_val)
NUM_BINARY(num_work_sub_val)
NUM_BINARY(num_work_mul_val)
NUM_BINARY(num_work_div_val)
NUM_BINARY(num_work_pow_shortcut)
NUM_UNARY(num_work_square)
NUM_UNARY(num_work_recip)
NUM_UNARY(num_work_sqrt)
NUM_UNARY(num_work_exp)
NUM_UNARY(num_work_pow10)
NUM_UNARY(num_work_ln)
NUM_UNARY(num_work_log)
NUM_UNARY(num_work_ln1p)
NUM_UNARY(num_work_log1p)
NUM_UNARY(num_work_pow10m1)
NUM_UNARY(num_work_sinh)
NUM_UNARY(num_work_cosh)
NUM_UNARY(num_work_tanh)
NUM_UNARY(num_work_asinh)
NUM_UNARY(num_work_acosh)
NUM_UNARY(num_work_atanh)
NUM_UNARY(num_work_abs)
NUM_UNARY(num_work_negate)
NUM_UNARY(num_work_signum)
NUM_UNIT(num_work_sin)
NUM_UNIT(num_work_cos)
NUM_UNIT(num_work_tan)
NUM_UNIT(num_work_asin)
NUM_UNIT(num_work_acos)
NUM_UNIT(num_work_atan)
NUM_UNIT(num_work_from_deg)
NUM_UNIT(num_work_from_rad)
NUM_UNIT(num_work_from_grad)

bool op_num_work_angle(NumToolOperand* o, std::string* out) {
  // Takes two values and then the unit, hence the letters WWH; only the first value is printed
  // afterwards.
  uint16_t code = num_work_angle(&o[0].work, &o[1].work, static_cast<uint16_t>(o[2].i));
  *out = num_tool_code_text(code, &o[0].work);
  return true;
}

// The unit comes first here, so the letters are HW and the value is in o[1].
bool op_num_atan_scale_unit(NumToolOperand* o, std::string* out) {
  BcdExt e;
  // The routine takes an extended record while a W operand is a 12-byte one, so the value is
  // unpacked first.
  bcd_unpack(&o[1].work, &e);
  // The routine gets e by address, and e is printed to 23 digits, as many as bcdtool_parse_ext
  // accepts; 15 would hide its tail.
  uint16_t code = num_atan_scale_unit(static_cast<uint16_t>(o[0].i), &e);
  *out = std::to_string(code) + " " + bcdtool_format_ext(&e, 23);
  return true;
}

bool op_num_work_has_fraction(NumToolOperand* o, std::string* out) {
  *out = std::to_string(num_work_has_fraction(&o[0].work));
  return true;
}

bool op_num_word_is_negative(NumToolOperand* o, std::string* out) {
  if (o[0].i < 0 || o[0].i > 0xFFFF) return false;
  *out = std::to_string(num_word_is_negative(static_cast<uint16_t>(o[0].i)));
  return true;
}

// Makes a row from one name, so the typed name and the wrapper cannot drift apart:
// ENTRY(num_work_add, "WW") becomes {"num_work_add", "WW", op_num_work_add}. A wrapper must
// therefore be called op_ plus the routine's name.
#define ENTRY(fn, args) {#fn, args, op_##fn}

}  // namespace

// The extern matters: a const array at namespace scope is otherwise private to its source file,
// and num_tool_tables could not point to it.
extern const NumToolOp num_tool_ops_work[] = {
    ENTRY(num_work_add, "WW"), ENTRY(num_work_add_alt, "WW"), ENTRY(num_work_sub, "WW"),
    ENTRY(num_work_sub_alt, "WW"), ENTRY(num_work_mul, "WW"), ENTRY(num_work_div, "WW"),
    ENTRY(num_work_pow, "WW"), ENTRY(num_work_add_val, "WW"), ENTRY(num_work_sub_val, "WW"),
    ENTRY(num_work_mul_val, "WW"), ENTRY(num_work_div_val, "WW"), ENTRY(num_work_pow_shortcut, "WW"),
    ENTRY(num_work_square, "W"), ENTRY(num_work_recip, "W"), ENTRY(num_work_sqrt, "W"),
    ENTRY(num_work_exp, "W"), ENTRY(num_work_pow10, "W"), ENTRY(num_work_ln, "W"),
    ENTRY(num_work_log, "W"), ENTRY(num_work_ln1p, "W"), ENTRY(num_work_log1p, "W"),
    ENTRY(num_work_pow10m1, "W"), ENTRY(num_work_sinh, "W"), ENTRY(num_work_cosh, "W"),
    ENTRY(num_work_tanh, "W"), ENTRY(num_work_asinh, "W"), ENTRY(num_work_acosh, "W"),
    ENTRY(num_work_atanh, "W"), ENTRY(num_work_abs, "W"), ENTRY(num_work_negate, "W"),
    ENTRY(num_work_signum, "W"), ENTRY(num_work_sin, "WH"), ENTRY(num_work_cos, "WH"),
    ENTRY(num_work_tan, "WH"), ENTRY(num_work_asin, "WH"), ENTRY(num_work_acos, "WH"),
    ENTRY(num_work_atan, "WH"), ENTRY(num_work_from_deg, "WH"), ENTRY(num_work_from_rad, "WH"),
    ENTRY(num_work_from_grad, "WH"), ENTRY(num_work_angle, "WWH"), ENTRY(num_atan_scale_unit, "HW"),
    ENTRY(num_work_has_fraction, "W"), ENTRY(num_word_is_negative, "I"),
    {nullptr, nullptr, nullptr},
};

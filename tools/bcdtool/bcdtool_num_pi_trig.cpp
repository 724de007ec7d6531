// bcdtool: pi forms, exact trigonometric values, angle conversions and the
// recognition of decimals. Angle units are 0, 1, 2; routines print "CODE VT".
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_trig.h"
#include "tools/bcdtool/bcdtool_num_op_macros.h"
#include "tools/bcdtool/bcdtool_num_ops.h"

namespace {

// Wrappers that let a typed line call the exact pi, trigonometric and recognition routines. Macros
// build most of them from the routine's name; the two written out take two values and a unit. The
// runner finds a name in the closing table, fills the operand array in the order of the letters
// and calls the wrapper. In the written-out ones the routine gets the first two operands by
// address, and the first is printed after the code.
NUM_BINARY_VT(num_exact_pi_add)
NUM_BINARY_VT(num_exact_pi_sub)
NUM_BINARY_VT(num_exact_pi_mul)
NUM_BINARY_VT(num_exact_pi_div)
NUM_TEST2(num_work_nearly_equal)
NUM_UNARY_VT(num_exact_sin_value)
NUM_UNARY_VT(num_exact_tan_value)
NUM_UNIT_VT(num_exact_sin)
NUM_UNIT_VT(num_exact_cos)
NUM_UNIT_VT(num_exact_atan)
NUM_UNIT_VT(num_exact_from_deg)
NUM_UNIT_VT(num_exact_from_rad)
NUM_UNIT_VT(num_exact_from_grad)
NUM_UNIT_VT(num_exact_pi_recognize_angle)
NUM_BINARY_VT(num_exact_recognize_sqrt)
NUM_BINARY_VT(num_exact_recognize)

bool op_num_exact_angle_of(NumToolOperand* o, std::string* out) {
  // The unit comes from an H operand, which admits -32768 to 32767, and the cast wraps negatives:
  // -1 arrives as 65535.
  uint16_t code = num_exact_angle_of(&o[0].work, &o[1].work, static_cast<uint16_t>(o[2].i));
  *out = num_tool_code_vt(code, &o[0].work);
  return true;
}

bool op_num_exact_pi_recognize(NumToolOperand* o, std::string* out) {
  uint16_t code = num_exact_pi_recognize(&o[0].work, &o[1].work, static_cast<uint16_t>(o[2].i));
  *out = num_tool_code_vt(code, &o[0].work);
  return true;
}

}  // namespace

// A row's letters must supply each index its wrapper reads: one that uses o[2] needs three
// letters. The search stops at the null name, so new rows go before it.
extern const NumToolOp num_tool_ops_pi_trig[] = {
    NUM_ENTRY(num_exact_pi_add, "WW"),
    NUM_ENTRY(num_exact_pi_sub, "WW"),
    NUM_ENTRY(num_exact_pi_mul, "WW"),
    NUM_ENTRY(num_exact_pi_div, "WW"),
    NUM_ENTRY(num_work_nearly_equal, "WW"),
    NUM_ENTRY(num_exact_sin_value, "W"),
    NUM_ENTRY(num_exact_tan_value, "W"),
    NUM_ENTRY(num_exact_sin, "WH"),
    NUM_ENTRY(num_exact_cos, "WH"),
    NUM_ENTRY(num_exact_atan, "WH"),
    NUM_ENTRY(num_exact_angle_of, "WWH"),
    NUM_ENTRY(num_exact_from_deg, "WH"),
    NUM_ENTRY(num_exact_from_rad, "WH"),
    NUM_ENTRY(num_exact_from_grad, "WH"),
    NUM_ENTRY(num_exact_pi_recognize, "WWH"),
    NUM_ENTRY(num_exact_pi_recognize_angle, "WH"),
    NUM_ENTRY(num_exact_recognize_sqrt, "WW"),
    NUM_ENTRY(num_exact_recognize, "WW"),
    {nullptr, nullptr, nullptr},
};

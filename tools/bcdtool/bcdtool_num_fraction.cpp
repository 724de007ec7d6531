// bcdtool: decimal to fraction, reduction, the improper form and Simp.
#include "firmware/number/exact/exact_forms.h"
#include "firmware/number/exact/exact_fraction.h"
#include "tools/bcdtool/bcdtool_num_op_macros.h"
#include "tools/bcdtool/bcdtool_num_ops.h"
#include "tools/bcdtool/bcdtool_value_text.h"

namespace {

// Runs the routines that turn decimals into fractions, reduce them and simplify them by a factor.
// The macro-made wrappers show the first operand after the call or a bare integer. The two
// simplification wrappers also print the global simp_fully_simplified, which is read once the
// routine has returned.
NUM_BINARY_VT(num_exact_to_fraction)
NUM_UNARY_VT(num_work_reduce_fraction)
NUM_UNARY_VT(num_exact_frac_to_improper)
NUM_TEST1(num_exact_frac_is_reducible)

bool op_num_frac_search(NumToolOperand* o, std::string* out) {
  // Only record[0] is loaded beforehand. The other two are printed only after a successful search,
  // so a failure prints a lone "0".
  BcdWork record[3];
  record[0] = o[0].work;
  if (!num_frac_search(record, &o[1].work)) {
    *out = "0";
    return true;
  }
  const BcdWork* xs[3] = {&record[0], &record[1], &record[2]};
  *out = "1 " + num_tool_vts(xs, 3);
  return true;
}

bool op_num_work_fraction_adjust(NumToolOperand* o, std::string* out) {
  num_work_fraction_adjust(&o[0].work);
  *out = num_tool_code_vt(0, &o[0].work);
  return true;
}

std::string flag_text() { return " flag=" + std::to_string(simp_fully_simplified); }

bool op_num_exact_simp(NumToolOperand* o, std::string* out) {
  // The main result is taken from slot 1; slot 0 follows as "n=", also as the call leaves it.
  uint16_t code = num_exact_simp(&o[0].work, &o[1].work);
  *out = num_tool_code_vt(code, &o[1].work) + " n=" + bcdtool_value_text(&o[0].work) + flag_text();
  return true;
}

bool op_num_exact_frac_divide_by(NumToolOperand* o, std::string* out) {
  // Slot 0 is a value of its own, so the fraction starts at slot 1, hence "WHWWW".
  MixedFraction f = num_tool_fraction_of(o + 1);
  uint16_t code = num_exact_frac_divide_by(&o[0].work, &f);
  *out = num_tool_fraction_text(code, f) + flag_text();
  return true;
}

}  // namespace

extern const NumToolOp num_tool_ops_fraction[] = {
    NUM_ENTRY(num_frac_search, "WW"),
    NUM_ENTRY(num_exact_to_fraction, "WW"),
    NUM_ENTRY(num_work_reduce_fraction, "W"),
    NUM_ENTRY(num_exact_frac_to_improper, "W"),
    NUM_ENTRY(num_exact_frac_is_reducible, "W"),
    NUM_ENTRY(num_exact_simp, "WW"),
    NUM_ENTRY(num_exact_frac_divide_by, "WHWWW"),
    NUM_ENTRY(num_work_fraction_adjust, "W"),
    {nullptr, nullptr, nullptr},
};

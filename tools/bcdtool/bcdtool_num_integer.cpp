// bcdtool: GCD, LCM, MOD_Exp, unit conversion (unit codes in two hex
// digits) and the unsigned 32-bit conversions.
#include "firmware/number/integer/num_integer.h"
#include "firmware/number/units/units.h"
#include "tools/bcdtool/bcdtool_num_op_macros.h"
#include "tools/bcdtool/bcdtool_num_ops.h"
#include "tools/bcdtool/bcdtool_value_text.h"

namespace {

// Runs the integer routines, the unit conversions and the unsigned 32-bit conversions. Routines
// that work in place have their first operand printed after the call, and those with a separate
// output have that printed instead. Unit codes pass through code_at, which keeps the low 8 bits.
NUM_BINARY_VT(num_gcd)
NUM_BINARY_VT(num_lcm)

uint8_t code_at(const NumToolOperand& o) { return static_cast<uint8_t>(o.i); }

bool op_num_mod_exp(NumToolOperand* o, std::string* out) {
  uint16_t code = num_mod_exp(&o[0].work, &o[1].work, &o[2].work);
  *out = num_tool_code_vt(code, &o[0].work);
  return true;
}

bool op_unit_category(NumToolOperand* o, std::string* out) {
  *out = std::to_string(unit_category(code_at(o[0])));
  return true;
}

bool op_unit_factor(NumToolOperand* o, std::string* out) {
  BcdWork f;
  uint16_t code = unit_factor(code_at(o[0]), static_cast<int>(o[1].i), &f);
  *out = num_tool_code_vt(code, &f);
  return true;
}

// Both directions share a signature and so this template. Its name does not follow op_<routine>,
// which is why their table rows are written out without NUM_ENTRY.
template <uint16_t (*Fn)(BcdWork*, uint8_t)>
bool op_kelvin(NumToolOperand* o, std::string* out) {
  uint16_t code = Fn(&o[0].work, code_at(o[1]));
  *out = num_tool_code_vt(code, &o[0].work);
  return true;
}

// No code is taken from this routine, so the line is the value text alone.
bool op_unit_convert(NumToolOperand* o, std::string* out) {
  unit_convert(&o[0].work, code_at(o[1]), code_at(o[2]));
  *out = bcdtool_value_text(&o[0].work);
  return true;
}

bool op_num_work_to_uint32(NumToolOperand* o, std::string* out) {
  // The number follows only when the code is 0; otherwise the code stands alone.
  uint32_t u = 0;
  uint16_t code = num_work_to_uint32(&o[0].work, &u);
  *out = std::to_string(code) + (code ? "" : " " + std::to_string(u));
  return true;
}

bool op_num_work_from_uint32(NumToolOperand* o, std::string* out) {
  BcdWork v;
  // The cast wraps modulo 2^32: 4294967297 is passed as 1.
  uint16_t code = num_work_from_uint32(&v, static_cast<uint32_t>(o[0].i));
  *out = num_tool_code_vt(code, &v);
  return true;
}

}  // namespace

extern const NumToolOp num_tool_ops_integer[] = {
    NUM_ENTRY(num_gcd, "WW"),
    NUM_ENTRY(num_lcm, "WW"),
    NUM_ENTRY(num_mod_exp, "WWW"),
    NUM_ENTRY(unit_category, "X"),
    NUM_ENTRY(unit_factor, "XH"),
    {"unit_to_kelvin", "WX", op_kelvin<unit_to_kelvin>},
    {"unit_from_kelvin", "WX", op_kelvin<unit_from_kelvin>},
    NUM_ENTRY(unit_convert, "WXX"),
    NUM_ENTRY(num_work_to_uint32, "W"),
    NUM_ENTRY(num_work_from_uint32, "U"),
    {nullptr, nullptr, nullptr},
};

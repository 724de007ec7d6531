// bcdtool: the operations on stored reals by their names, operands in the
// routines' own order; results as value texts.
#include <cstring>

#include "firmware/number/stored/num_stored.h"
#include "tools/bcdtool/bcdtool_num_ops.h"
#include "tools/bcdtool/bcdtool_value_text.h"

namespace {

// Runs the routines that work on stored reals and prints their results. Routines that share a
// signature share a wrapper template, which takes the routine as a template argument; those with
// another argument order or more outputs have wrappers of their own. Results that are reals pass
// through num_tool_real_vt, which unpacks them into a working value and makes the text. The
// wrappers themselves reject nothing: each returns true. One piece of state outlives a call, the
// global simp_factor, which one command sets and the simplification step prints.
uint16_t u16(const NumToolOperand& o) { return static_cast<uint16_t>(o.i); }
// Narrowing keeps the low 16 bits: -3 stays -3, while 65535 becomes -1 here but stays 65535 in
// u16.
int16_t i16(const NumToolOperand& o) { return static_cast<int16_t>(o.i); }

// Two values, then a 16-bit code. The routine receives r as room for its result, and the text is
// made from the pointer it returns, so r has to live until the text is finished.
template <BcdReal* (*Fn)(const BcdReal*, const BcdReal*, uint16_t, BcdReal*)>
bool op_code2(NumToolOperand* o, std::string* out) {
  BcdReal r;
  *out = num_tool_real_vt(Fn(&o[0].real, &o[1].real, u16(o[2]), &r));
  return true;
}
// Here the code comes before the value, so the table rows for this shape read "HS" and the indexes
// are swapped to match.
template <BcdReal* (*Fn)(uint16_t, const BcdReal*, BcdReal*)>
bool op_code1(NumToolOperand* o, std::string* out) {
  BcdReal r;
  *out = num_tool_real_vt(Fn(u16(o[0]), &o[1].real, &r));
  return true;
}
template <BcdReal* (*Fn)(const BcdReal*, const BcdReal*, BcdReal*)>
bool op_pair(NumToolOperand* o, std::string* out) {
  BcdReal r;
  *out = num_tool_real_vt(Fn(&o[0].real, &o[1].real, &r));
  return true;
}
template <BcdReal* (*Fn)(const BcdReal*, BcdReal*)>
bool op_one(NumToolOperand* o, std::string* out) {
  BcdReal r;
  *out = num_tool_real_vt(Fn(&o[0].real, &r));
  return true;
}
// A value and a 16-bit count or unit.
template <typename N, BcdReal* (*Fn)(const BcdReal*, N, BcdReal*)>
bool op_value_n(NumToolOperand* o, std::string* out) {
  // N stands before Fn in the template list because the type of Fn depends on it. It also decides
  // how the operand is read: -3 stays -3 as int16_t but becomes 65533 as uint16_t.
  BcdReal r;
  *out = num_tool_real_vt(Fn(&o[0].real, static_cast<N>(o[1].i), &r));
  return true;
}
// The integer is printed as returned, not folded to 0 or 1, so other results, such as a negative
// one, stay visible.
template <int (*Fn)(const BcdReal*)>
bool op_test(NumToolOperand* o, std::string* out) {
  *out = std::to_string(Fn(&o[0].real));
  return true;
}

// The value sits between two 16-bit arguments, an order that none of the templates above covers.
bool op_num_func_angle(NumToolOperand* o, std::string* out) {
  BcdReal r;
  *out = num_tool_real_vt(num_func_angle(u16(o[0]), &o[1].real, u16(o[2]), &r));
  return true;
}

// The answer and the second operand afterwards (it must be unchanged).
template <int (*F)(const BcdReal*, const BcdReal*, uint16_t)>
bool op_num_compare(NumToolOperand* o, std::string* out) {
  // The call needs its own statement: within one concatenation the second operand could be turned
  // into text before F had run, and a change to it would be missed.
  int answer = F(&o[0].real, &o[1].real, u16(o[2]));
  *out = std::to_string(answer) + " " + num_tool_real_vt(&o[1].real);
  return true;
}

bool op_num_compare3(NumToolOperand* o, std::string* out) {
  *out = std::to_string(num_compare3(&o[0].real, &o[1].real));
  return true;
}

bool op_num_fraction_parts(NumToolOperand* o, std::string* out) {
  // All three records are initialized first, so a part the routine does not write still prints
  // from a defined state.
  BcdReal w{}, n{}, d{};
  num_fraction_parts(&o[0].real, &w, &n, &d);
  *out = num_tool_real_vt(&w) + " " + num_tool_real_vt(&n) + " " + num_tool_real_vt(&d);
  return true;
}

// Writes the global and prints it back from there. The value stays after the command ends, until
// something writes it again.
bool op_simp_factor(NumToolOperand* o, std::string* out) {
  simp_factor = o[0].real;
  *out = "simp_factor " + num_tool_real_vt(&simp_factor);
  return true;
}

bool op_num_simp_step(NumToolOperand* o, std::string* out) {
  BcdReal r;
  // Run before the line is built, because r and simp_factor are both printed as this call leaves
  // them.
  int answer = num_simp_step(&o[0].real, &r);
  *out = std::to_string(answer) + " " + num_tool_real_vt(&r) + " factor=" + num_tool_real_vt(&simp_factor);
  return true;
}

bool op_num_pow_mod(NumToolOperand* o, std::string* out) {
  BcdReal r;
  *out = num_tool_real_vt(num_pow_mod(&o[0].real, &o[1].real, &o[2].real, &r));
  return true;
}

// Both unit codes are cut to their low 8 bits, so 0x112 would be passed as 0x12.
bool op_num_convert_unit(NumToolOperand* o, std::string* out) {
  BcdReal r;
  *out = num_tool_real_vt(
      num_convert_unit(&o[0].real, static_cast<uint8_t>(o[1].i), static_cast<uint8_t>(o[2].i), &r));
  return true;
}

bool op_num_arg_xy(NumToolOperand* o, std::string* out) {
  BcdReal r;
  *out = num_tool_real_vt(num_arg_xy(&o[0].real, &o[1].real, u16(o[2]), &r));
  return true;
}

bool op_num_exponent(NumToolOperand* o, std::string* out) {
  *out = std::to_string(num_exponent(&o[0].real));
  return true;
}

bool op_num_round_setting(NumToolOperand* o, std::string* out) {
  BcdReal r;
  *out = num_tool_real_vt(num_round_setting(&o[0].real, i16(o[1]), &r));
  return true;
}

}  // namespace

std::string num_tool_real_vt(const BcdReal* x) {
  BcdWork w;
  // Clearing the bytes first means that any byte the conversion leaves alone is zero and not
  // leftover stack content.
  std::memset(w.bytes, 0, sizeof w.bytes);
  num_to_work_exact(x, &w);
  return bcdtool_value_text(&w);
}

// Wrappers pick operands by position and field, S from real and H or X from i, so the letters must
// follow the wrapper: num_func_angle reads i, real, i and is "HSH". A wrong string still compiles,
// since every operand has all the fields. The null row ends the table.
extern const NumToolOp num_tool_ops_entries[] = {
    {"num_binop", "SSH", op_code2<num_binop>},
    {"num_binop_plain", "SSH", op_code2<num_binop_plain>},
    {"num_func", "HS", op_code1<num_func>},
    {"num_func_exact", "HS", op_code1<num_func_exact>},
    {"num_func_angle", "HSH", op_num_func_angle},
    {"num_pow_real_root", "SS", op_pair<num_pow_real_root>},
    {"num_compare", "SSH", op_num_compare<num_compare>},
    {"num_compare_exact", "SSH", op_num_compare<num_compare_exact>},
    {"num_compare3", "SS", op_num_compare3},
    {"num_sign", "S", op_test<num_sign>},
    {"num_round_digits", "SH", op_value_n<int16_t, num_round_digits>},
    {"num_round_setting", "SH", op_num_round_setting},
    {"num_exponent", "S", op_num_exponent},
    {"num_scale10", "SH", op_value_n<int16_t, num_scale10>},
    {"num_is_integer", "S", op_test<num_is_integer>},
    {"num_is_fraction", "S", op_test<num_is_fraction>},
    {"num_is_surd", "S", op_test<num_is_surd>},
    {"num_is_pi_form", "S", op_test<num_is_pi_form>},
    {"num_is_exact", "S", op_test<num_is_exact>},
    {"num_is_even", "S", op_test<num_is_even>},
    {"num_is_odd", "S", op_test<num_is_odd>},
    {"num_is_mixed_fraction", "S", op_test<num_is_mixed_fraction>},
    {"num_fraction_parts", "S", op_num_fraction_parts},
    {"simp_factor", "S", op_simp_factor},
    {"num_simp_step", "S", op_num_simp_step},
    {"num_to_improper", "S", op_one<num_to_improper>},
    {"num_reduce_fraction", "S", op_one<num_reduce_fraction>},
    {"num_to_exact_tol", "SS", op_pair<num_to_exact_tol>},
    {"num_real_gcd", "SS", op_pair<num_real_gcd>},
    {"num_real_lcm", "SS", op_pair<num_real_lcm>},
    {"num_pow_mod", "SSS", op_num_pow_mod},
    {"num_convert_unit", "SXX", op_num_convert_unit},
    {"num_from_degrees", "SH", op_value_n<uint16_t, num_from_degrees>},
    {"num_from_radians", "SH", op_value_n<uint16_t, num_from_radians>},
    {"num_from_grads", "SH", op_value_n<uint16_t, num_from_grads>},
    {"num_arg_xy", "SSH", op_num_arg_xy},
    {nullptr, nullptr, nullptr},
};

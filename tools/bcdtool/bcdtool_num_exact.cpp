// bcdtool: packing, unpacking and evaluating exact forms, and the setup line.
// Records print their fields as value texts; a MixedFraction operand is
// given as SIGN WHOLE NUMERATOR DENOMINATOR, a surd term as c r d.
#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/number/exact/exact_forms.h"
#include "tools/bcdtool/bcdtool_num_op_macros.h"
#include "tools/bcdtool/bcdtool_num_ops.h"

namespace {

// Takes exact forms apart, puts them together and evaluates them, and sets the configuration bytes
// they depend on. Tests and routines that work in place on one operand get their wrappers from
// macros; routines that fill a record have handwritten ones that print the return code and then
// the fields in a fixed order. Operands made of several values are gathered from neighbouring
// slots by term_of and num_tool_fraction_of, the second of which other tables use too. The setup
// command writes g_setup_record, which keeps its bytes between calls and so can affect operations
// run later.
NUM_TEST1(num_work_is_fraction_form)
NUM_TEST1(num_work_is_surd_form)
NUM_TEST1(num_work_is_pi_form)
NUM_TEST1(num_work_is_integer)
NUM_TEST1(num_work_error_code2)
NUM_UNARY_VT(num_exact_pi_coef)
NUM_UNARY_VT(num_exact_pi_build)
NUM_UNARY_VT(num_work_to_plain)
NUM_UNARY_VT(num_exact_to_plain_sp)

std::string pair_text(const SurdPair& p) {
  // The order is coefficient, radicand and denominator of term 0, then the same of term 1. Both
  // terms are printed even when the routine returned a nonzero code.
  const BcdWork* xs[6] = {&p.term[0].coefficient, &p.term[0].radicand, &p.term[0].denominator,
                          &p.term[1].coefficient, &p.term[1].radicand, &p.term[1].denominator};
  return num_tool_vts(xs, 6);
}

// Reads the three slots starting at o, so the caller selects a later term by moving the pointer.
SurdTerm term_of(const NumToolOperand* o) { return SurdTerm{o[0].work, o[1].work, o[2].work}; }

bool op_num_exact_frac_split(NumToolOperand* o, std::string* out) {
  MixedFraction f;
  uint16_t code = num_exact_frac_split(&o[0].work, &f);
  *out = num_tool_fraction_text(code, f);
  return true;
}

// This line has no sign field, unlike that of num_exact_frac_split, which puts the sign between
// the code and the whole part.
bool op_num_exact_frac_parts(NumToolOperand* o, std::string* out) {
  FractionParts p;
  uint16_t code = num_exact_frac_parts(&o[0].work, &p);
  const BcdWork* xs[3] = {&p.whole, &p.numerator, &p.denominator};
  *out = std::to_string(code) + " " + num_tool_vts(xs, 3);
  return true;
}

bool op_num_exact_frac_build(NumToolOperand* o, std::string* out) {
  MixedFraction f = num_tool_fraction_of(o);
  BcdWork r;
  uint16_t code = num_exact_frac_build(&f, &r);
  *out = num_tool_code_vt(code, &r);
  return true;
}

bool op_num_exact_surd_from_frac(NumToolOperand* o, std::string* out) {
  SurdPair p;
  uint16_t code = num_exact_surd_from_frac(&o[0].work, &p);
  *out = std::to_string(code) + " " + pair_text(p);
  return true;
}

bool op_num_exact_surd_split(NumToolOperand* o, std::string* out) {
  SurdPair p;
  uint16_t code = num_exact_surd_split(&o[0].work, &p);
  *out = std::to_string(code) + " " + pair_text(p);
  return true;
}

bool op_num_exact_surd_build(NumToolOperand* o, std::string* out) {
  // Slots 0 to 2 form the first term and 3 to 5 the second; slot 6 is handed on as a plain
  // integer. The outer braces belong to the pair and the inner ones to its array of terms.
  SurdPair p{{term_of(o), term_of(o + 3)}};
  BcdWork r;
  uint16_t code = num_exact_surd_build(&p, &r, static_cast<int>(o[6].i));
  *out = num_tool_code_vt(code, &r);
  return true;
}

bool op_num_exact_surd_display(NumToolOperand* o, std::string* out) {
  SurdDisplayParts d;
  uint16_t code = num_exact_surd_display(&o[0].work, &d);
  // All five fields are printed only for code 0; with any other code the line stops after the
  // first field.
  const BcdWork* xs[5] = {&d.a, &d.b, &d.c, &d.d, &d.e};
  *out = std::to_string(code) + " " + num_tool_vts(xs, code ? 1 : 5);
  return true;
}

bool op_num_exact_term_value(NumToolOperand* o, std::string* out) {
  SurdTerm t = term_of(o);
  BcdWork r;
  uint16_t code = num_exact_term_value(&t, &r);
  *out = num_tool_code_vt(code, &r);
  return true;
}

bool op_num_exact_term_fits(NumToolOperand* o, std::string* out) {
  SurdTerm t = term_of(o);
  *out = std::to_string(num_exact_term_fits(&t));
  return true;
}

// The routine gives no code, so a fixed 0 keeps the line in the "CODE VT" shape.
bool op_num_work_set_pi(NumToolOperand*, std::string* out) {
  BcdWork r;
  num_work_set_pi(&r);
  *out = num_tool_code_vt(0, &r);
  return true;
}

bool op_num_exact_exit_hook(NumToolOperand*, std::string* out) {
  // Must run before the text is made, since the line reports the byte as the hook leaves it. The
  // 98 is fixed text while SETUP_EXACT_RESULTS picks the byte, so the two have to stay in step.
  num_exact_exit_hook();
  *out = "setup 98 " + std::to_string(g_setup_record[SETUP_EXACT_RESULTS]);
  return true;
}

// "setup B V": the SETUP bytes that the number library reads.
bool op_setup(NumToolOperand* o, std::string* out) {
  // Only these indexes get through, so the array write below is never reached with a negative or
  // other unlisted index.
  static const long long kBytes[] = {19, 23, 42, 46, 95, 96, 98};
  bool known = false;
  for (long long b : kBytes) known = known || b == o[0].i;
  // Checked before the write, so a refused command changes nothing. Without the range test the
  // cast would wrap, and 256 would be stored as 0.
  if (!known || o[1].i < 0 || o[1].i > 255) return false;
  g_setup_record[o[0].i] = static_cast<uint8_t>(o[1].i);
  *out = "setup " + std::to_string(o[0].i) + " " + std::to_string(o[1].i);
  return true;
}

}  // namespace

// Only the sign of the first operand counts: -5 gives -1, while 0 and 7 both give 1. Four slots
// starting at o must be filled.
MixedFraction num_tool_fraction_of(const NumToolOperand* o) {
  return MixedFraction{o[0].i < 0 ? -1 : 1, o[1].work, o[2].work, o[3].work};
}

std::string num_tool_fraction_text(uint16_t code, const MixedFraction& f) {
  const BcdWork* xs[3] = {&f.whole, &f.numerator, &f.denominator};
  return std::to_string(code) + " " + std::to_string(f.sign) + " " + num_tool_vts(xs, 3);
}

// "HWWW" is the layout num_tool_fraction_of expects, and "WWWWWWH" is two terms and an integer. An
// empty string marks a routine whose wrapper reads no operands.
extern const NumToolOp num_tool_ops_exact[] = {
    NUM_ENTRY(num_work_is_fraction_form, "W"), NUM_ENTRY(num_work_is_surd_form, "W"),
    NUM_ENTRY(num_work_is_pi_form, "W"), NUM_ENTRY(num_work_is_integer, "W"),
    NUM_ENTRY(num_work_error_code2, "W"), NUM_ENTRY(num_exact_frac_split, "W"),
    NUM_ENTRY(num_exact_frac_parts, "W"), NUM_ENTRY(num_exact_frac_build, "HWWW"),
    NUM_ENTRY(num_exact_surd_from_frac, "W"), NUM_ENTRY(num_exact_surd_split, "W"),
    NUM_ENTRY(num_exact_surd_build, "WWWWWWH"), NUM_ENTRY(num_exact_surd_display, "W"),
    NUM_ENTRY(num_exact_term_value, "WWW"), NUM_ENTRY(num_exact_term_fits, "WWW"),
    NUM_ENTRY(num_exact_pi_coef, "W"), NUM_ENTRY(num_exact_pi_build, "W"),
    NUM_ENTRY(num_work_to_plain, "W"), NUM_ENTRY(num_exact_to_plain_sp, "W"),
    NUM_ENTRY(num_work_set_pi, ""), NUM_ENTRY(num_exact_exit_hook, ""),
    {"setup", "HH", op_setup},
    {nullptr, nullptr, nullptr},
};

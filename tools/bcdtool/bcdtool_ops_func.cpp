// bcdtool operations: square root, integer parts, rounding, scaling,
// exponentials, logarithms and powers.
#include "tools/bcdtool/bcdtool.h"
#include "tools/bcdtool/bcdtool_checks.h"

// A unary function, run when its argument passes Ok.
#define EXT_UNARY(name, fn, ok)                        \
  static bool name(ToolOperand* o, ToolResult* r) {    \
    if (!ok(&o[0].ext)) return false;                  \
    r->kind = ToolResultKind::Ext;                     \
    r->ext = o[0].ext;                                 \
    fn(&r->ext);                                       \
    return true;                                       \
  }

// Wrappers for one-argument functions, rounding, scaling, integer conversion and powers, with the
// checks that decide whether a routine runs at all. A wrapper tests its operands first and returns
// false with the result untouched when they fail; otherwise most copy the first operand into the
// result and let the routine change that copy. EXT_UNARY writes this pattern once and takes the
// test as a parameter; this test passes every value.
static bool any(const BcdExt*) { return true; }
static bool not_negative(const BcdExt* x) { return !bcdtool_is_negative(x); }
// Accepts x >= -1: a value that is not negative passes at once, a negative one only if its size is
// not above 1. So -1 passes and -1.5 does not.
static bool from_minus_one(const BcdExt* x) {
  return !bcdtool_is_negative(x) || !bcdtool_abs_above(x, "1");
}

// The third argument is the domain test. The root and the plain logarithms take not_negative, and
// the 1p logarithms take from_minus_one, because there 1 + x must not be negative.
EXT_UNARY(op_sqrt, bcd_sqrt, not_negative)
EXT_UNARY(op_int, bcd_int, any)
EXT_UNARY(op_frac, bcd_frac, any)
EXT_UNARY(op_intg, bcd_intg, any)
EXT_UNARY(op_round_int, bcd_round_int, any)
EXT_UNARY(op_pow10, bcd_pow10, any)
EXT_UNARY(op_exp, bcd_exp, any)
EXT_UNARY(op_pow10_minus1, bcd_pow10_minus1, any)
EXT_UNARY(op_log10, bcd_log10, not_negative)
EXT_UNARY(op_ln, bcd_ln, not_negative)
EXT_UNARY(op_log10_1p, bcd_log10_1p, from_minus_one)
EXT_UNARY(op_ln_1p, bcd_ln_1p, from_minus_one)

static bool op_round_digits(ToolOperand* o, ToolResult* r) {
  // Checked before the cast to int, so a large count cannot wrap into the range 1 to 16.
  if (o[1].i < 1 || o[1].i > 16) return false;
  r->kind = ToolResultKind::Ext;
  r->ext = o[0].ext;
  bcd_round_digits(&r->ext, static_cast<int>(o[1].i));
  return true;
}
static bool op_round_up_digits(ToolOperand* o, ToolResult* r) {
  if (o[1].i < 1 || o[1].i > 16) return false;
  r->kind = ToolResultKind::Ext;
  r->ext = o[0].ext;
  bcd_round_up_digits(&r->ext, static_cast<int>(o[1].i));
  return true;
}
static bool op_tidy(ToolOperand* o, ToolResult* r) {
  r->kind = ToolResultKind::Work;
  r->work = o[0].work;
  bcd_tidy(&r->work);
  return true;
}
static bool op_scale10(ToolOperand* o, ToolResult* r) {
  // The exponent word alone settles this, as build_ext gives a nonzero number a word of at least
  // 1.
  if (bcd_exp_word(&o[0].work) == 0) return false;  // zero is not passed
  r->kind = ToolResultKind::Work;
  r->work = o[0].work;
  bcd_scale10(&r->work, static_cast<int16_t>(o[1].i));
  return true;
}
static bool op_exponent_value(ToolOperand* o, ToolResult* r) {
  if (bcd_exp_word(&o[0].work) == 0) return false;  // zero is not passed
  r->kind = ToolResultKind::Work;
  r->work = o[0].work;
  bcd_exponent_value(&r->work);
  return true;
}
// An integral working value within [lo, hi].
static bool integer_in(const BcdWork* w, const char* lo, const char* hi) {
  // The bounds are given as text and read by the tool's own parser, so the comparison is made in
  // decimal and needs no conversion of w that could overflow.
  BcdExt x, a, b;
  bcd_unpack(w, &x);
  bcdtool_parse_ext(lo, &a);
  bcdtool_parse_ext(hi, &b);
  // The comparison answers 2 for below and 4 for above, so refusing just these keeps both bounds:
  // with hi 32767, 32767 passes and 32768 fails.
  return bcdtool_is_integer(&x) && bcd_compare_ext(&x, &a) != 2 && bcd_compare_ext(&x, &b) != 4;
}
static bool op_to_int32(ToolOperand* o, ToolResult* r) {
  // Must precede the conversion, so that bcd_to_int32 only sees whole numbers an int32_t can hold;
  // 2147483648 and 0.5 both stop here.
  if (!integer_in(&o[0].work, "-2147483648", "2147483647")) return false;
  int32_t v;
  bcd_to_int32(&o[0].work, &v);
  r->kind = ToolResultKind::Int;
  r->i = v;
  return true;
}
static bool op_to_int16(ToolOperand* o, ToolResult* r) {
  if (!integer_in(&o[0].work, "-32768", "32767")) return false;
  int16_t v;
  bcd_to_int16(&o[0].work, &v);
  r->kind = ToolResultKind::Int;
  r->i = v;
  return true;
}
static bool op_pow(ToolOperand* o, ToolResult* r) {
  // x != 0, y != 0, and an integral y for a negative x.
  if (bcdtool_is_zero(&o[0].ext) || bcdtool_is_zero(&o[1].ext)) return false;
  // A negative base has no real power for a fractional exponent: -8 to the 0.5 is refused, -8 to
  // the 3 goes on.
  if (bcdtool_is_negative(&o[0].ext) && !bcdtool_is_integer(&o[1].ext)) return false;
  r->kind = ToolResultKind::Ext;
  r->ext = o[0].ext;
  bcd_pow(&r->ext, &o[1].ext);
  return true;
}

// W operands arrive in work, E and R in ext, H and N in i, and each wrapper reads the field its
// letters imply. The functions made by EXT_UNARY must be defined above this table.
extern const ToolOp bcdtool_ops_func[] = {
    {"bcd_sqrt", "E", op_sqrt},
    {"bcd_int", "E", op_int},
    {"bcd_frac", "E", op_frac},
    {"bcd_intg", "E", op_intg},
    {"bcd_round_int", "E", op_round_int},
    {"bcd_round_digits", "RN", op_round_digits},
    {"bcd_round_up_digits", "EN", op_round_up_digits},
    {"bcd_tidy", "W", op_tidy},
    {"bcd_scale10", "WH", op_scale10},
    {"bcd_exponent_value", "W", op_exponent_value},
    {"bcd_to_int32", "W", op_to_int32},
    {"bcd_to_int16", "W", op_to_int16},
    {"bcd_pow10", "E", op_pow10},
    {"bcd_exp", "E", op_exp},
    {"bcd_pow10_minus1", "E", op_pow10_minus1},
    {"bcd_log10", "E", op_log10},
    {"bcd_ln", "E", op_ln},
    {"bcd_log10_1p", "E", op_log10_1p},
    {"bcd_ln_1p", "E", op_ln_1p},
    {"bcd_pow", "EE", op_pow},
    {nullptr, nullptr, nullptr},
};

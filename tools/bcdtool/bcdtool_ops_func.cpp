// bcdtool operations: square root, integer parts, rounding, scaling,
// exponentials, logarithms and powers.
#include "tools/bcdtool/bcdtool.h"

#define EXT_UNARY(name, fn)                            \
  static bool name(ToolOperand* o, ToolResult* r) {    \
    r->kind = ToolResultKind::Ext;                     \
    r->ext = o[0].ext;                                 \
    fn(&r->ext);                                       \
    return true;                                       \
  }

EXT_UNARY(op_sqrt, bcd_sqrt)
EXT_UNARY(op_int, bcd_int)
EXT_UNARY(op_frac, bcd_frac)
EXT_UNARY(op_intg, bcd_intg)
EXT_UNARY(op_round_int, bcd_round_int)
EXT_UNARY(op_pow10, bcd_pow10)
EXT_UNARY(op_exp, bcd_exp)
EXT_UNARY(op_pow10_minus1, bcd_pow10_minus1)
EXT_UNARY(op_log10, bcd_log10)
EXT_UNARY(op_ln, bcd_ln)
EXT_UNARY(op_log10_1p, bcd_log10_1p)
EXT_UNARY(op_ln_1p, bcd_ln_1p)

static bool op_round_digits(ToolOperand* o, ToolResult* r) {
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
  r->kind = ToolResultKind::Work;
  r->work = o[0].work;
  bcd_scale10(&r->work, static_cast<int16_t>(o[1].i));
  return true;
}
static bool op_exponent_value(ToolOperand* o, ToolResult* r) {
  r->kind = ToolResultKind::Work;
  r->work = o[0].work;
  bcd_exponent_value(&r->work);
  return true;
}
static bool op_to_int32(ToolOperand* o, ToolResult* r) {
  int32_t v;
  bcd_to_int32(&o[0].work, &v);
  r->kind = ToolResultKind::Int;
  r->i = v;
  return true;
}
static bool op_to_int16(ToolOperand* o, ToolResult* r) {
  int16_t v;
  bcd_to_int16(&o[0].work, &v);
  r->kind = ToolResultKind::Int;
  r->i = v;
  return true;
}
static bool op_pow(ToolOperand* o, ToolResult* r) {
  r->kind = ToolResultKind::Ext;
  r->ext = o[0].ext;
  bcd_pow(&r->ext, &o[1].ext);
  return true;
}

extern const ToolOp bcdtool_ops_func[] = {
    {"bcd_sqrt", "E", op_sqrt},
    {"bcd_int", "E", op_int},
    {"bcd_frac", "E", op_frac},
    {"bcd_intg", "E", op_intg},
    {"bcd_round_int", "E", op_round_int},
    {"bcd_round_digits", "EN", op_round_digits},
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

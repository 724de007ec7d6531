// bcdtool operations: records, classification, + - x / and rounding.
#include "tools/bcdtool/bcdtool.h"

// Wrappers over the basic operations, comparison, classification and integer conversion of decimal
// records. Arithmetic routines change their first argument, so the wrapper copies the first
// operand into the result and passes that copy, leaving the operands as parsed. The kind tells
// which result field was filled. No wrapper here refuses an operand: they all return true.
static bool op_add(ToolOperand* o, ToolResult* r) {
  r->kind = ToolResultKind::Ext;
  r->ext = o[0].ext;
  bcd_add(&r->ext, &o[1].ext);
  return true;
}
static bool op_add_cancel(ToolOperand* o, ToolResult* r) {
  r->kind = ToolResultKind::Ext;
  r->ext = o[0].ext;
  bcd_add_cancel(&r->ext, &o[1].ext);
  return true;
}
static bool op_sub(ToolOperand* o, ToolResult* r) {
  r->kind = ToolResultKind::Ext;
  r->ext = o[0].ext;
  bcd_sub(&r->ext, &o[1].ext);
  return true;
}
static bool op_sub_cancel(ToolOperand* o, ToolResult* r) {
  r->kind = ToolResultKind::Ext;
  r->ext = o[0].ext;
  bcd_sub_cancel(&r->ext, &o[1].ext);
  return true;
}
static bool op_mul(ToolOperand* o, ToolResult* r) {
  r->kind = ToolResultKind::Ext;
  r->ext = o[0].ext;
  bcd_mul(&r->ext, &o[1].ext);
  return true;
}
static bool op_div(ToolOperand* o, ToolResult* r) {
  r->kind = ToolResultKind::Ext;
  r->ext = o[0].ext;
  bcd_div(&r->ext, &o[1].ext);
  return true;
}
static bool op_round15(ToolOperand* o, ToolResult* r) {
  r->kind = ToolResultKind::Ext;
  r->ext = o[0].ext;
  bcd_round15(&r->ext);
  return true;
}
static bool op_compare(ToolOperand* o, ToolResult* r) {
  r->kind = ToolResultKind::Int;
  r->i = bcd_compare(&o[0].work, &o[1].work);
  return true;
}
static bool op_compare_ext(ToolOperand* o, ToolResult* r) {
  r->kind = ToolResultKind::Int;
  // The answer is a code and not a sign: callers in this tool take 1 as equal, 2 as first below
  // second and 4 as first above.
  r->i = bcd_compare_ext(&o[0].ext, &o[1].ext);
  return true;
}
static bool op_classify(ToolOperand* o, ToolResult* r) {
  r->kind = ToolResultKind::Int;
  r->i = bcd_classify(&o[0].work);
  return true;
}
static bool op_exponent_of(ToolOperand* o, ToolResult* r) {
  r->kind = ToolResultKind::Int;
  // The routine takes a pointer to the exponent word, not to the record, so bcd_exp_ptr finds it
  // first.
  r->i = bcd_exponent_of(bcd_exp_ptr(&o[0].ext));
  return true;
}
static bool op_from_int32(ToolOperand* o, ToolResult* r) {
  // The record goes to work, the field that the Work kind uses as well; the kind keeps the two
  // apart.
  r->kind = ToolResultKind::Bytes12;
  bcd_from_int32(static_cast<int32_t>(o[0].i), &r->work);
  return true;
}
static bool op_from_int16(ToolOperand* o, ToolResult* r) {
  r->kind = ToolResultKind::Bytes12;
  bcd_from_int16(static_cast<int16_t>(o[0].i), &r->work);
  return true;
}

extern const ToolOp bcdtool_ops_arith[] = {
    {"bcd_add", "EE", op_add},
    {"bcd_add_cancel", "EE", op_add_cancel},
    {"bcd_sub", "EE", op_sub},
    {"bcd_sub_cancel", "EE", op_sub_cancel},
    {"bcd_mul", "EE", op_mul},
    {"bcd_div", "EE", op_div},
    {"bcd_round15", "R", op_round15},
    {"bcd_compare", "VV", op_compare},
    {"bcd_compare_ext", "RR", op_compare_ext},
    {"bcd_classify", "V", op_classify},
    {"bcd_exponent_of", "R", op_exponent_of},
    {"bcd_from_int32", "I", op_from_int32},
    {"bcd_from_int16", "H", op_from_int16},
    {nullptr, nullptr, nullptr},
};

// bcdtool operations: trigonometric, inverse trigonometric and hyperbolic
// functions, permutations and combinations. Operands outside what a kernel
// function accepts give BADARG.
#include "tools/bcdtool/bcdtool.h"
#include "tools/bcdtool/bcdtool_checks.h"

namespace {

// Wrappers for circular, inverse and hyperbolic functions and for permutations and combinations,
// each run only when its operands pass a check. The circular ones share forward, which limits the
// argument by unit; the others with one argument share a template that takes the check as a
// parameter; the two counting functions share combin. A failed check returns false with the result
// untouched, and a passed one copies the first operand into the result for the routine to change.
bool forward(ToolOperand* o, ToolResult* r, void (*fn)(BcdExt*, int)) {
  long long unit = o[1].i;
  if (unit < 0 || unit > 2) return false;
  // Indexed by the unit, so the range check above must come first. The limits are exclusive: unit
  // 0 takes 8.9E9 but not 9E9.
  static const char* const limits[] = {"9E9", "1.57079632679489E8", "1E10"};
  if (!bcdtool_abs_below(&o[0].ext, limits[unit])) return false;
  r->kind = ToolResultKind::Ext;
  r->ext = o[0].ext;
  fn(&r->ext, static_cast<int>(unit));
  return true;
}

bool op_sin(ToolOperand* o, ToolResult* r) { return forward(o, r, bcd_sin); }
bool op_cos(ToolOperand* o, ToolResult* r) { return forward(o, r, bcd_cos); }
bool op_tan(ToolOperand* o, ToolResult* r) { return forward(o, r, bcd_tan); }

// A unary function, run when ok(x) holds.
template <void (*Fn)(BcdExt*), bool (*Ok)(const BcdExt*)>
bool unary(ToolOperand* o, ToolResult* r) {
  // Both functions are template arguments, so each table row yields a plain function of the type
  // ToolOp holds.
  if (!Ok(&o[0].ext)) return false;
  r->kind = ToolResultKind::Ext;
  r->ext = o[0].ext;
  Fn(&r->ext);
  return true;
}

bool any(const BcdExt*) { return true; }
// Holds for sizes up to and including 1: below 1 passes at once, and otherwise only exactly 1 or
// -1 does.
bool within_one(const BcdExt* x) { return !bcdtool_abs_below(x, "1") ? bcdtool_abs_equal(x, "1") : true; }
// Excludes 1 itself, where atanh has no finite value.
bool below_one(const BcdExt* x) { return bcdtool_abs_below(x, "1"); }
// The bound is included: 1E-7 passes, 1.1E-7 does not.
bool tiny(const BcdExt* x) { return !bcdtool_abs_above(x, "1E-7"); }
bool asinh_range(const BcdExt* x) { return bcdtool_abs_below(x, "5E999"); }
bool acosh_range(const BcdExt* x) {
  // Accepts 1 <= x < 5E999. The size tests ignore the sign, so without the middle test -2 would
  // pass.
  return bcdtool_abs_below(x, "5E999") && !bcdtool_is_negative(x) && !bcdtool_abs_below(x, "1");
}

// nPr and nCr: integers with 0 < r <= n < 1E10 (nCr also r < n).
bool combin(ToolOperand* o, ToolResult* r, bool choose) {
  const BcdExt* n = &o[0].ext;
  const BcdExt* k = &o[1].ext;
  if (!bcdtool_is_integer(n) || !bcdtool_is_integer(k)) return false;
  if (bcdtool_is_negative(n) || bcdtool_is_negative(k) || !bcdtool_abs_below(n, "1E10")) return false;
  // Here 4 means k above n: for n = 5, k = 6 is refused and k = 5 goes on. With k above zero and
  // not above n, n needs no zero test of its own.
  if (bcdtool_is_zero(k) || bcd_compare_ext(k, n) == 4) return false;
  // 1 means equal, which only nCr refuses.
  if (choose && bcd_compare_ext(k, n) == 1) return false;
  r->kind = ToolResultKind::Ext;
  r->ext = *n;
  // k still points to the operand and not into the result, so changing the result in place cannot
  // disturb it.
  if (choose) bcd_ncr(&r->ext, k);
  else bcd_npr(&r->ext, k);
  return true;
}
bool op_npr(ToolOperand* o, ToolResult* r) { return combin(o, r, false); }
bool op_ncr(ToolOperand* o, ToolResult* r) { return combin(o, r, true); }

}  // namespace

// The _small rows use the tiny test, so they refuse sizes above 1E-7 that the plain rows take.
extern const ToolOp bcdtool_ops_trig[] = {
    {"bcd_sin", "EN", op_sin},
    {"bcd_cos", "EN", op_cos},
    {"bcd_tan", "EN", op_tan},
    {"bcd_atan", "E", unary<bcd_atan, any>},
    {"bcd_asin", "E", unary<bcd_asin, within_one>},
    {"bcd_acos", "E", unary<bcd_acos, within_one>},
    {"bcd_sinh", "E", unary<bcd_sinh, any>},
    {"bcd_cosh", "E", unary<bcd_cosh, any>},
    {"bcd_tanh", "E", unary<bcd_tanh, any>},
    {"bcd_asinh", "E", unary<bcd_asinh, asinh_range>},
    {"bcd_acosh", "E", unary<bcd_acosh, acosh_range>},
    {"bcd_atanh", "E", unary<bcd_atanh, below_one>},
    {"bcd_sinh_small", "E", unary<bcd_sinh_small, tiny>},
    {"bcd_tanh_small", "E", unary<bcd_tanh_small, tiny>},
    {"bcd_asinh_small", "E", unary<bcd_asinh_small, tiny>},
    {"bcd_atanh_small", "E", unary<bcd_atanh_small, tiny>},
    {"bcd_npr", "EE", op_npr},
    {"bcd_ncr", "EE", op_ncr},
    {nullptr, nullptr, nullptr},
};

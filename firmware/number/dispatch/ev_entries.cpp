// The ev_ entries that the operand workers and the evaluator core call
// directly.
#include <cstring>

#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/dispatch/ev_rule.h"
#include "firmware/number/tuple/tuple_ops.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"

namespace {

// Whole-value conversions: typed on count 0, tuple on 1-2.
void convert(const TupleValue* x, TupleValue* r, CalcValue* (*typed)(const CalcValue*, CalcValue*),
             void (*tuple)(const TupleValue*, TupleValue*)) {
  // r may be x, so the count is read first, and the typed conversion works on local copies that
  // reach r only at the end.
  const uint8_t count = x->b[kTupleCountByte];
  if (count == 0) {
    CalcValue cx, cr = {};
    std::memcpy(cx.b, x->b, 24);
    typed(&cx, &cr);
    // In place, a list or matrix converted into a new block gives its old
    // work block back (the copy cx is no result record that would consume it).
    if (x == r && val_is_aggregate(&cx) && !(val_is_aggregate(&cr) && val_handle(&cr) == val_handle(&cx)))
      val_free_temp(&cx);
    std::memcpy(r->b, cr.b, 24);
    r->b[kTupleCountByte] = 0;
  } else if (count <= 2) {
    tuple(x, r);
  } else {
    ev_set_error(r, 2);
  }
}

// Gives val_reduce_fractions the shape that convert expects: the const argument is replaced by a
// local copy, and r is returned as the result pointer.
CalcValue* reduce(const CalcValue* x, CalcValue* r) {
  CalcValue v = *x;
  val_reduce_fractions(&v, r);
  return r;
}

}  // namespace

void ev_add_internal(const TupleValue* a, const TupleValue* b, TupleValue* r, int mode) {
  const EvBinary e = {[](const CalcValue* x, const CalcValue* y, CalcValue* z, int, int m) { val_add_internal(x, y, z, m); },
                      [](const TupleValue* x, const TupleValue* y, TupleValue* z, int, int) { tuple_add_internal(x, y, z); }};
  // Neither form uses the angle unit, so 0 is passed.
  ev_run(e, a, b, r, 0, mode);
}

void ev_div_frac(const TupleValue* a, const TupleValue* b, TupleValue* r, int mode) {
  const EvBinary e = {[](const CalcValue* x, const CalcValue* y, CalcValue* z, int, int m) { val_div_frac(x, y, z, m); },
                      [](const TupleValue* x, const TupleValue* y, TupleValue* z, int, int) { tuple_div_frac(x, y, z); }};
  ev_run(e, a, b, r, 0, mode);
}

void ev_negate(const TupleValue* x, TupleValue* r, int mode) {
  const EvUnary e = {[](const CalcValue* v, CalcValue* z, int, int m) { val_negate(v, z, m); },
                     [](const TupleValue* v, TupleValue* z, int u, int) { tuple_negate(v, z, u); }};
  // Here the 0 does reach tuple_negate as its unit, whereas a negation by token passes the
  // caller's angle unit.
  ev_run(e, x, r, 0, mode);
}

// The base is the first operand, so its count alone decides between the two forms. With base 2 and
// value 8 the typed form divides ln 8, about 2.079, by ln 2, about 0.693, and gives 3.
void ev_logab(const TupleValue* base, const TupleValue* value, TupleValue* r, int mode) {
  const EvBinary e = {[](const CalcValue* a, const CalcValue* v, CalcValue* z, int, int m) {
                        CalcValue top = {}, bottom = {};
                        val_ln(v, &top, m);
                        val_ln(a, &bottom, m);
                        val_div(&top, &bottom, z, m);
                        // The two logarithms are intermediate values that do not leave this
                        // function; they are released only after the division has read them.
                        val_free_temp(&top);
                        val_free_temp(&bottom);
                      },
                      [](const TupleValue* a, const TupleValue* v, TupleValue* z, int, int) { tuple_logab(a, v, z); }};
  ev_run(e, base, value, r, 0, mode);
}

void ev_trim_digits(const TupleValue* x, TupleValue* r) { convert(x, r, val_trim_digits, tuple_trim_digits); }
void ev_to_plain(const TupleValue* x, TupleValue* r) { convert(x, r, val_to_plain, tuple_to_plain); }
// The other two conversions are handed over directly; this one goes through reduce to match the
// typed pointer of convert.
void ev_reduce_fractions(const TupleValue* x, TupleValue* r) { convert(x, r, reduce, tuple_reduce_fractions); }

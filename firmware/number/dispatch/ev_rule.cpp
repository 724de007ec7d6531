// Choosing between the ordinary and the tuple form of one operation.
#include "firmware/number/dispatch/ev_rule.h"

#include <cstring>

// Clears the whole record before the code is written, so the count byte ends at 0 and nothing of
// an earlier tuple is left behind.
void ev_set_error(TupleValue* r, uint8_t code) {
  std::memset(r->b, 0, sizeof r->b);
  val_set_error(r->b, code);
}

int ev_ok(const TupleValue* r) { return val_is_error(r->b) ? 0 : 1; }

void ev_run(const EvBinary& e, const TupleValue* a, const TupleValue* b, TupleValue* r, int unit, int mode) {
  const uint8_t count = a->b[kTupleCountByte];
  if (count == 0) {
    // The typed operation works on copies and a zeroed result, so r can be an operand's own
    // record.
    CalcValue ca, cb, cr = {};
    std::memcpy(ca.b, a->b, 24);
    std::memcpy(cb.b, b->b, 24);
    e.typed(&ca, &cb, &cr, unit, mode);
    std::memcpy(r->b, cr.b, 24);
    r->b[kTupleCountByte] = 0;
  } else if (count <= 2 && e.tuple) {
    TupleValue ta = *a, tb = *b;  // r may be either operand's slot
    e.tuple(&ta, &tb, r, unit, mode);
  } else {
    ev_set_error(r, 2);
  }
}

void ev_run(const EvUnary& e, const TupleValue* x, TupleValue* r, int unit, int mode) {
  const uint8_t count = x->b[kTupleCountByte];
  if (count == 0) {
    CalcValue cx, cr = {};
    std::memcpy(cx.b, x->b, 24);
    e.typed(&cx, &cr, unit, mode);
    std::memcpy(r->b, cr.b, 24);
    r->b[kTupleCountByte] = 0;
  } else if (count <= 2 && e.tuple) {
    // The copy keeps the argument unchanged while the tuple operation writes r, which may be x
    // itself.
    TupleValue tx = *x;
    e.tuple(&tx, r, unit, mode);
  } else {
    ev_set_error(r, 2);
  }
}

// The ev_ rule shared by the dispatchers: on the count of the inspected
// operand (left of a binary operation, the argument of a unary one), count 0
// runs the typed operation and sets the result's count to 0, count 1 or 2 the
// tuple operation, any other count is error 2. An entry without a tuple
// operation takes ordinary values only (a tuple is error 2).
#pragma once
#include "firmware/number/tuple/tuple_value.h"

using TypedBinary = void (*)(const CalcValue* a, const CalcValue* b, CalcValue* r, int unit, int mode);
using TupleBinary = void (*)(const TupleValue* a, const TupleValue* b, TupleValue* r, int unit, int mode);
using TypedUnary = void (*)(const CalcValue* x, CalcValue* r, int unit, int mode);
using TupleUnary = void (*)(const TupleValue* x, TupleValue* r, int unit, int mode);

struct EvBinary {
  TypedBinary typed;
  TupleBinary tuple;  // nullptr: ordinary values only
};
struct EvUnary {
  TypedUnary typed;
  TupleUnary tuple;
};

void ev_run(const EvBinary& e, const TupleValue* a, const TupleValue* b, TupleValue* r, int unit, int mode);
void ev_run(const EvUnary& e, const TupleValue* x, TupleValue* r, int unit, int mode);
// An error value with count 0.
void ev_set_error(TupleValue* r, uint8_t code);
// 1 when r is not an error.
int ev_ok(const TupleValue* r);

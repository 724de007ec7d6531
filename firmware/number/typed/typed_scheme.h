// The element-wise scheme shared by the list and matrix workers.
#pragma once
#include <cstdint>

#include "firmware/number/value/calc_value.h"

struct ElemArgs {
  int mode;   // complex mode, passed to every element
  int extra;  // angle unit or digit setting
  const void* row = nullptr;  // the family row the element runs
};
// One element: x (and y for two operands) into out.
using ElemOp = void (*)(const CalcValue* x, const CalcValue* y, CalcValue* out, const ElemArgs& args);

struct ElemPlan {
  ElemOp op;
  ElemArgs args;
  int mult;          // 1 real-sized block, 2 complex-sized
  bool shrink;       // a complex-sized block without complex elements shrinks
  bool real_kind;    // the result kind never carries the complex mark
  bool poll;         // poll the break key after each element (matrices)
};

// a (and b, or null) element by element into r. At least one operand is a
// list or a matrix; two of them must have equal shapes (error 9).
CalcValue* val_elementwise(const CalcValue* a, const CalcValue* b, CalcValue* r, const ElemPlan& plan);
// 2 when either operand (an error counts as real) is complex, else 1.
int val_mult_of(const CalcValue* a, const CalcValue* b);

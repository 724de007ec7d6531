// One-operand families as table rows: how each treats matrices, lists,
// complex and real values.
#pragma once
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/typed/typed_scheme.h"
#include "firmware/number/value/calc_value.h"

enum class UnList : uint8_t {
  None,      // lists and matrices: 62
  Source,    // the source's multiplier, shrink
  Domain,    // real source pre-scanned against the row's limit
  Real25,    // complex list 25, real results
  RealOut,   // real results from any list (Abs, Arg, ReP, ImP)
  Exact,     // the source's multiplier, no shrink
};
enum class UnCplx : uint8_t { Func, Err17, Err67, Custom };
// Where a real value leaves the real domain (the complex way or error 17).
enum class UnLimit : uint8_t { None, BelowZero, BelowOne, MagAboveOne };

struct UnaryRow {
  uint16_t code;
  UnList list;
  bool matrices;  // the list worker also takes matrices
  UnCplx cplx;
  UnLimit limit;
  bool limit_goes_complex;  // outside the limit: the complex way (else 17)
  void (*real)(const BcdReal* x, BcdReal* out, const ElemArgs& a);
  // UnCplx::Custom: the complex scalar's result.
  void (*custom)(const CalcValue* x, CalcValue* r, const ElemArgs& a);
};

CalcValue* val_unary(const CalcValue* x, CalcValue* r, const ElemArgs& a, const UnaryRow& row);

// Stands in for Trn of the calculation functions until it lands: every
// call answers error 3 (the operand stays the caller's unless it is the
// result record).
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_matrix.h"

CalcValue* mat_transpose(const CalcValue* a, CalcValue* r) { return val_fail(a, nullptr, r, 3); }

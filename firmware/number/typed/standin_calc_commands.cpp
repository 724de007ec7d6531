// Stands in for the matrix commands of the calculation functions
// until they land: every call answers error 3 (the operand stays the
// caller's unless it is the result record).
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_matrix.h"

CalcValue* mat_inverse(const CalcValue* a, CalcValue* r) { return val_fail(a, nullptr, r, 3); }
CalcValue* mat_det(const CalcValue* a, CalcValue* r) { return val_fail(a, nullptr, r, 3); }
CalcValue* mat_transpose(const CalcValue* a, CalcValue* r) { return val_fail(a, nullptr, r, 3); }
CalcValue* mat_ref(const CalcValue* a, CalcValue* r) { return val_fail(a, nullptr, r, 3); }
CalcValue* mat_rref(const CalcValue* a, CalcValue* r) { return val_fail(a, nullptr, r, 3); }

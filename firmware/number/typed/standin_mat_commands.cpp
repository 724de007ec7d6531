// Stands in for the matrix commands of the calculation functions until they
// land: every call answers error 3.
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_matrix.h"

CalcValue* mat_inverse(const CalcValue* a, CalcValue* r) { return val_fail(a, nullptr, r, 3); }

// The calculation functions' list and matrix commands behind Sum, Prod,
// Cuml, Percent, Det, Trn, Ref, Rref and the inverse (value, result): the
// operand is consumed when it is the result record.
#pragma once
#include "firmware/number/value/calc_value.h"

CalcValue* mat_inverse(const CalcValue* a, CalcValue* r);
CalcValue* mat_det(const CalcValue* a, CalcValue* r);
CalcValue* mat_transpose(const CalcValue* a, CalcValue* r);
CalcValue* mat_ref(const CalcValue* a, CalcValue* r);
CalcValue* mat_rref(const CalcValue* a, CalcValue* r);
CalcValue* list_sum(const CalcValue* a, CalcValue* r);
CalcValue* list_prod(const CalcValue* a, CalcValue* r);
CalcValue* list_cuml(const CalcValue* a, CalcValue* r);
CalcValue* list_percent(const CalcValue* a, CalcValue* r);

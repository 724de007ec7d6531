// Mean( and Median( of one list (Sum, Prod, Cuml and Percent are declared
// with the typed operations that call them). The list stays the caller's;
// the result is a real or an error value.
#pragma once
#include "firmware/number/value/calc_value.h"

CalcValue* list_mean(const CalcValue* list, CalcValue* r);
CalcValue* list_median(const CalcValue* list, CalcValue* r);

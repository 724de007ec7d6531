// Fill( of a list or a matrix: the value into every element, in place. The
// caller has sized the stored block (room for imaginary parts when the value
// is complex). An error record is left as it is. Returns 1.
#pragma once
#include "firmware/number/value/calc_value.h"

int list_fill(const CalcValue* value, ListRef* list);
int mat_fill(const CalcValue* value, ListRef* matrix);

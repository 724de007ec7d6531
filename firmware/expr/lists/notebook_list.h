#pragma once
// List 0 while a notebook line runs (SETUP byte 59 bit 3): the notebook's
// last list answer.
#include "firmware/number/value/calc_value.h"

// 1 with list 0, or 0 with error 77 in out.
int notr_list0(CalcValue* out);

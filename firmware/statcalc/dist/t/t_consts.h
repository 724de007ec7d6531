// The constants of the t distribution's routines, built once.
#pragma once
#include "firmware/number/kernel/bcd_records.h"

struct TConsts {
  BcdWork zero, tenth, half, one, two, four, seven, ten, five_hundred, two_million, newton_tol, limit, max, neg_max;
  BcdWork sqrt2;  // 1.41421356237310
  BcdWork pi;     // 3.14159265358980, as the t routines have always used it
  BcdWork miss_rel, miss_abs;
};
const TConsts& t_consts();

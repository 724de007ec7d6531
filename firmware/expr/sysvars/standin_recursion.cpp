// STAND-IN for graphing's Recursion piece until it lands: every setting and
// term reports the item missing (77). Delete this file then.
#include "firmware/expr/sysvars/recursion_services.h"

int recursion_value(uint16_t, CalcValue*) { return 77; }

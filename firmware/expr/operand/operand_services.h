#pragma once
// What the operand handlers of this folder ask of other subsystems.
#include <cstdint>

#include "firmware/number/value/calc_value.h"

// The zoom factor Xfct (which 0) or Yfct (1) of the graph screen into
// value; an error value when it cannot be read.
void vwin_zoom_factor_read(int which, CalcValue* value);

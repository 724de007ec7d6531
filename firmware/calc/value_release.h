#pragma once
#include "firmware/number/value/calc_value.h"

// Frees the work block of a list or matrix value (not an error) and clears its handle.
void val_release(CalcValue* value);

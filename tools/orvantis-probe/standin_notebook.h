#pragma once
// STAND-IN for the notebook's result store while the probe runs calculation
// lines: the last result is the previous successful line's value, list 0
// and Mat Ans the last list and matrix results of the run; a notice prints
// `notice <code>` instead of waiting for a key. Replace with the notebook's
// own services when it lands.
#include "firmware/number/value/calc_value.h"

// Installs the hooks and forgets earlier results.
void probe_notebook_install();
// Records a successful line's result (lists and matrices are copied).
void probe_notebook_record(const CalcValue& result);

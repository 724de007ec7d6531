// The `calc` ops that run a worker on an expression in program text (TEXT
// is the expression and what follows it in its command, e.g. "X^2,0,1)"):
//   integrate TEXT A B [TOL]   the value
//   derivative TEXT X, derivative2 TEXT X   the derivative (X keeps X)
//   fmin TEXT A B [N], fmax TEXT A B [N]   `x y` (N 4 when left out)
//   sum TEXT VAR START END [STEP]   the sum, then the variable's value
//   seq TEXT VAR START END STEP   the list, then the variable's value
#pragma once
#include <string>
#include <vector>

#include "firmware/number/value/calc_value.h"

// false when name is no such op; *ok false for bad arguments; else the
// values to print in *out (the caller frees their work blocks).
bool probe_calc_worker(const std::string& name, const std::vector<std::string>& args, std::vector<CalcValue>* out,
                       bool* ok);

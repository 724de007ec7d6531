#pragma once
// The equation solvers' ops of `orvantis-probe calc`, called as the command
// handlers will call them (expression position, arguments, X set).
#include <cstdint>
#include <string>
#include <vector>

#include "firmware/number/value/calc_value.h"

// op solve EXPR N [A B]: `ret=<r> <value> X=<value>`; EXPR is program text
// (L=R allowed), the value in the expr line format; a return of 0 with a
// number is reported as E 29, as the command does. false for bad arguments.
std::string calc_solve_op(const std::vector<std::string>& args, bool* ok);
// op solven EXPR [VAR [LOWER [UPPER]]]: `code=<c> <value> X=<value>` with
// the roots as `L <n> <num>...` (the command's list) or E <code>; L=R is
// rewritten as L-(R) as the command does; bounds are decimals.
std::string calc_solven_op(const std::vector<std::string>& args, bool* ok);
// Solve( as its command calls it on the argument's tokens (ended by ","):
// X := n, then the solver with the bounds; its return, the value in *result.
int calc_solve_tokens(const std::vector<uint8_t>& tokens, const CalcValue& n, const CalcValue& a, const CalcValue& b,
                      CalcValue* result);

#pragma once
// What a built-in evaluator of the graph engine is: x in, the value (or an
// error) out, with the screen and the entry it draws for.
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

struct GraphScreen;
struct GraphFuncTableEntry;

using GraphBuiltinEval = void (*)(const BcdReal* value, CalcValue* result, GraphScreen* screen,
                                  GraphFuncTableEntry* entry);

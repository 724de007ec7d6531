#pragma once
// What the formulas and conditions ask of the expression language, which
// lies above the sheet: filled at start-up by the install list
// (expr_install_sheet_services). An empty entry fails with error 2.
#include <cstdint>

#include "firmware/number/value/calc_value.h"

struct SheetExprServices {
  // A formula text with the break armed: 1 evaluated, 0 the error in out.
  int (*eval_with_break)(const char* text, CalcValue* out);
  // A whole condition text of any kind: 1 evaluated, 0 the error in out.
  int (*evaluate)(const char* text, CalcValue* out);
  // The minimum (min 1) or maximum of a list value into out: 1, or 0 with
  // the error in out.
  int (*list_min_max)(const CalcValue* list, CalcValue* out, int min);
};
extern SheetExprServices g_sheet_expr;

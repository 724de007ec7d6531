#pragma once
// What a calculation line asks of the notebook that runs it: its last
// result, its list and matrix answers. Hooks, so that the notebook (and a
// tool standing in for it) installs its own; unset they answer "none".
#include "firmware/number/value/calc_value.h"

struct NotebookServices {
  // The last result line's value into out: 1, or 0 when there is none.
  int (*last_result)(CalcValue* out);
  // List 0 (the last list answer) as a list value: 1, or 0 when there is none.
  int (*list0)(CalcValue* out);
  // The Ans matrix (vector 0) or Ans vector (1): 1, or 0 when there is none.
  int (*ans_matrix)(CalcValue* out, int vector);
};
extern NotebookServices g_notebook;

// The last result, zero when there is none.
void notr_last_result(CalcValue* out);
// 1 with list 0, or 0 with error 77 in out.
int notr_list0(CalcValue* out);
int notr_ans_matrix(CalcValue* out, int vector);

#pragma once
// The value layout the solution screens share with the notebook, which sits
// above them: the start-up list installs the notebook's layout here.
#include "firmware/expr/format/answer/answer_record.h"
#include "firmware/number/value/calc_value.h"

// Lays value out by record into text (kAnswerTextSize bytes): 1 for a 2-D
// layout, 0 for one line. Null until installed: nothing is laid out.
extern int (*g_eq_layout_answer)(CalcValue* value, AnswerDisplayRecord* record, char* text);
// Through the hook on a copy of the value; text is empty while it is unset.
int eq_layout_answer(const CalcValue* value, AnswerDisplayRecord* record, char* text);

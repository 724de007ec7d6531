#pragma once
// The value layout the solution screens share with the notebook's results.
#include "firmware/format/answer/answer_record.h"
#include "firmware/number/value/calc_value.h"

// Lays value out by record into text (kAnswerTextSize bytes), on a copy of
// the value: 1 for a 2-D layout, 0 for one line.
int eq_layout_answer(const CalcValue* value, AnswerDisplayRecord* record, char* text);
// The one-line text of value under the settings of the last layout (text:
// kAnswerTextSize bytes); a long complex value is broken in two by a CR.
void eq_answer_line(const CalcValue* value, char* text);

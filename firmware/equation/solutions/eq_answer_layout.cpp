// The notebook's value layout, called on a copy: a solution stays as read.
#include "firmware/equation/solutions/eq_answer_layout.h"

#include "firmware/noterra/calc/notr_calc.h"

int eq_layout_answer(const CalcValue* value, AnswerDisplayRecord* record, char* text) {
  text[0] = 0;
  CalcValue copy = *value;
  return notr_layout_answer(&copy, record, text);
}

void eq_answer_line(const CalcValue* value, char* text) { notr_format_value(value, text); }

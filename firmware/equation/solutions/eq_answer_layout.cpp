// The installed value layout, called on a copy: a solution stays as read.
#include "firmware/equation/solutions/eq_answer_layout.h"

int (*g_eq_layout_answer)(CalcValue* value, AnswerDisplayRecord* record, char* text) = nullptr;

int eq_layout_answer(const CalcValue* value, AnswerDisplayRecord* record, char* text) {
  text[0] = 0;
  if (!g_eq_layout_answer) return 0;
  CalcValue copy = *value;
  return g_eq_layout_answer(&copy, record, text);
}

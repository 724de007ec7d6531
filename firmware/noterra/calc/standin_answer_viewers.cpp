// STAND-IN for the answer viewers (see standin_answer_viewers.h).
#include "firmware/noterra/calc/standin_answer_viewers.h"

void notr_view_list_ans(uint32_t*) {}
void notr_view_mat_ans(int, uint32_t*) {}

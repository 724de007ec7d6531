// The globals a calculation line resets when it starts.
#include "firmware/expr/cmdline/cmd_line.h"

uint32_t more_solutions_flag = 0;
uint32_t dist_result_flag = 0;

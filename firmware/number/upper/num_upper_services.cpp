/*
 * Forwards each call through a function pointer in one global table. The table starts zeroed, so
 * until it is filled each wrapper finds its hook empty and gives its fixed answer.
 */
#include "firmware/number/upper/num_upper_services.h"

#include "firmware/number/typed/typed_block.h"
#include "firmware/number/work/num_work.h"
#include "registry/error_codes.h"

NumUpperServices g_num_upper = {};

uint16_t num_normal_cd(const BcdReal* lower, const BcdReal* upper, BcdReal* p) {
  // With an empty hook *p is not written, so callers must check the returned code first.
  return g_num_upper.normal_cd ? g_num_upper.normal_cd(lower, upper, p) : ERR_MATH;
}

uint16_t num_normal_pd(const BcdWork* x, BcdWork* density) {
  return g_num_upper.normal_pd ? g_num_upper.normal_pd(x, density) : ERR_MATH;
}

CalcValue* num_upper_command(NumUpperServices::Command cmd, const CalcValue* a, CalcValue* r) {
  return cmd ? cmd(a, r) : val_fail(a, nullptr, r, ERR_MATH);
}

bool num_units_allowed() { return !g_num_upper.units_shown || g_num_upper.units_shown() != 0; }

int num_stat_result_kind() {
  // Stays -1 when the hook is empty.
  int command = -1;
  if (g_num_upper.stat_result_ref) g_num_upper.stat_result_ref(&command, nullptr, nullptr);
  return command;
}

int num_stat_result_value(int code, CalcValue* value) {
  return g_num_upper.stat_result_value ? g_num_upper.stat_result_value(code, value) : -1;
}

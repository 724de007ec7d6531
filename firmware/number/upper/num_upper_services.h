#pragma once
// What the numbers ask of the modules above them: the normal distribution's
// cores (statistics) behind P( Q( R(, the calculation functions' list and
// matrix commands behind the typed entries, the examination mode's unit
// switch, the busy indicator of long computations and the stored statistics
// results. The start-up list fills the table (calc_install_number_services);
// an empty calculation entry answers a math error, an empty unit switch
// allows units, an empty busy tick draws nothing and empty statistics
// entries find no result.
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

struct NumUpperServices {
  // *p = the standard normal probability between lower and upper. Returns 0
  // or an error code.
  uint16_t (*normal_cd)(const BcdReal* lower, const BcdReal* upper, BcdReal* p);
  // *density = the standard normal density at x. Returns 0 or an error code.
  uint16_t (*normal_pd)(const BcdWork* x, BcdWork* density);
  // The list and matrix commands (value, result): the operand is consumed
  // when it is the result record.
  using Command = CalcValue* (*)(const CalcValue* a, CalcValue* r);
  Command mat_inverse, mat_det, mat_transpose, mat_ref, mat_rref;
  Command list_sum, list_prod, list_cuml, list_percent;
  // Nonzero when unit conversions are allowed (0 in the examination mode).
  uint8_t (*units_shown)();
  // One step of the status area's busy indicator, from the break poll.
  void (*busy_tick)();
  // The last statistical calculation's reference: *command -1 when there is
  // none (the options may be null).
  int (*stat_result_ref)(int* command, int* option1, int* option2);
  // A result value of the last calculation by its code; below 0 when none.
  int (*stat_result_value)(int code, CalcValue* value);
};
extern NumUpperServices g_num_upper;

// The entries through their hooks (ERR_MATH when one is empty).
uint16_t num_normal_cd(const BcdReal* lower, const BcdReal* upper, BcdReal* p);
uint16_t num_normal_pd(const BcdWork* x, BcdWork* density);
// cmd on a into r; an empty entry leaves a math error value in r.
CalcValue* num_upper_command(NumUpperServices::Command cmd, const CalcValue* a, CalcValue* r);
// Whether unit conversions are allowed (see units_shown).
bool num_units_allowed();
// The last statistical calculation's kind, or -1 when there is none.
int num_stat_result_kind();
// A result value of the last calculation; below 0 when there is none.
int num_stat_result_value(int code, CalcValue* value);

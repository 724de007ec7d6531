// The start and end of a root search: checks, settings and the variable
// saved and put back, the integer search when the scan found nothing for a
// distribution, the summary of the trace and the sorted list.
#include <cstdio>
#include <cstring>

#include "firmware/expr/solvers/solven/solven_scan.h"
#include "firmware/expr/token/token.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/exact/exact_work_to_exact.h"
#include "firmware/statcalc/dist/dist_inv_recheck.h"
#include "firmware/storage/letters/letters.h"

namespace {
void trace_count(const char* head, uint32_t n) {
  char text[16];
  std::snprintf(text, sizeof text, "%u", n);
  solven_trace(head);
  solven_trace(text);
  solven_trace(" times.\n");
}
}  // namespace

SolveNArgs solven_default_args(const uint8_t* text, uint8_t var) {
  SolveNArgs a = {};
  a.text = text;
  a.var = var;
  a.lower = sn_num("-1E500");
  a.upper = sn_num("1E500");
  bool financial = false, discrete = false;
  TokCursor c = tok_cursor_own(text);  // the prepared equation
  Token t = {1, 0, 0};
  for (tok_next(&c, &t); t.lead; tok_next(&c, &t)) {
    const uint16_t code = tok_code(&t);
    if ((code >= 0xF9A2 && code <= 0xF9A6) || (code >= 0xF9AB && code <= 0xF9AF)) financial = true;
    if (code >= 0xF98C && code <= 0xF997) discrete = true;
    if (code >= 0x81 && code <= 0x83) a.trig = true;
    if (code >= 0xF986 && code <= 0xF997) a.distribution = true;
  }
  a.tolerance = sn_num(financial ? "1E-5" : discrete ? "1E-7" : "1E-10");  // fixed: SolveN('s relative tolerance
  a.angle = g_setup_record[SETUP_ANGLE];
  a.complex_mode = g_setup_record[SETUP_COMPLEX];
  a.start = SnVal{};
  return a;
}

uint16_t solven_find_roots(const SolveNArgs* args, SolveNRoots* roots) {
  const uint8_t var = args->var == 0x90 ? 0x58 : args->var;
  uint8_t saved_var[kLetterValueSize] = {};
  var_get_letter_raw(var, saved_var);
  const uint32_t saved_cache = dist_inv_recheck.differs;
  const uint8_t saved_angle = g_setup_record[SETUP_ANGLE], saved_complex = g_setup_record[SETUP_COMPLEX];
  g_setup_record[SETUP_ANGLE] = args->angle;
  g_setup_record[SETUP_COMPLEX] = args->complex_mode;
  g_solven_scan_evals = g_solven_refine_evals = 0;
  roots->count = 0;
  uint16_t code = 0;
  if (sn_is_logical(args->lower) || sn_is_logical(args->upper)) {
    code = 8;
  } else if (sn_less(args->upper, args->lower)) {
    code = 76;
  } else {
    SolveNScan scan;
    scan.args = args;
    scan.roots = roots;
    scan.start = args->start;
    code = scan.run();
    if (code == 0 && roots->count == 0) code = args->distribution ? solven_integer_search(args, roots) : 18;
  }
  g_setup_record[SETUP_ANGLE] = saved_angle;
  g_setup_record[SETUP_COMPLEX] = saved_complex;
  if (!(saved_var[0] == 0xF0 && saved_var[1])) var_store_letter(var, saved_var);
  dist_inv_recheck.differs = saved_cache;
  trace_count("\nExpression substitute ", g_solven_scan_evals);
  trace_count("\nExpression substitute num solve ", g_solven_refine_evals);
  trace_count("\nExpression substitute total ", g_solven_scan_evals + g_solven_refine_evals);
  solven_trace("\n=======================================================\n");
  solven_sort_roots(roots);
  // Recognised exact forms once the list is final: every comparison of the
  // search is made on the plain values.
  for (uint32_t i = 0; i < roots->count; ++i) num_work_to_exact(&roots->v[i]);
  return code;
}

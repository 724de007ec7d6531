/*
 * Uses the frequency-weighted routine when a frequency list is given, the plain one otherwise;
 * results are copied out even on failure, since n then carries the error.
 */
#include "firmware/calc/test_stddev.h"

#include "firmware/calc/list_aggregates.h"

int calc_test_stddev(const CalcValue* list, const CalcValue* freq, CalcValue* n, CalcValue* mean, CalcValue* s) {
  OneVarStats stats;
  const int ok = freq ? list_stddev_freq_real(list, freq, &stats) : list_stddev_real(list, &stats);
  *n = stats.n;
  *mean = stats.mean;
  *s = stats.s;
  return ok;
}

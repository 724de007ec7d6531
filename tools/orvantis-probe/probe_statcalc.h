#pragma once
// Shared by the `statcalc` subcommand's files: scalars in and out, and the
// operations of the distribution side (probe_statcalc_dist.cpp).
#include <string>
#include <vector>

#include "firmware/number/kernel/bcd_records.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

using StatWords = std::vector<std::string>;

// A scalar word: decimal text (exponents to +-999), N/D (made plain), ERR<c>,
// INF, -INF, UNDEF, TRUE, FALSE. False for anything else.
bool statcalc_scalar(const std::string& word, BcdWork* out);
// The same stored as a 12-byte real (errors as error values).
bool statcalc_scalar_real(const std::string& word, BcdReal* out);
// <num> of the expr line format, or ERR<c>, INF, -INF, UNDEF, TRUE, FALSE.
std::string statcalc_work_text(const BcdWork* value);
std::string statcalc_real_text(const BcdReal* value);

// The distribution operations: store, check, valid, block, loop. `line` is
// the output; false for bad arguments; nothing done for another op name.
bool statcalc_dist_op(const std::string& op, const StatWords& args, bool* known, std::string* line);
// The Nth poll of the list loops posts AC/ON (0: never).
void statcalc_break_at_poll(long n);

// The regression operations: reg, q1, q3, freq, sumxy, count, psum, pmean,
// seqcheck, mode, npp, probit, slots (probe_statcalc_reg.cpp); as
// statcalc_dist_op.
bool statcalc_reg_op(const std::string& op, const StatWords& args, bool* known, std::string* line);
// The Nth break poll of the regressions posts AC/ON (0: never).
void statcalc_reg_break_at_poll(long n);
// The tests and intervals: test NAME ..., interval NAME ...
// (probe_statcalc_tests.cpp). Same contract as statcalc_dist_op.
bool statcalc_tests_op(const std::string& op, const StatWords& args, bool* known, std::string* line);
// The two-way analysis of variance and its least-squares engine: cellmeans,
// lsq norm|house|solve (probe_statcalc_anova.cpp). Same contract.
bool statcalc_anova_op(const std::string& op, const StatWords& args, bool* known, std::string* line);
// `L <n> V...` or `Lc <n> re,im...` from args[first] into out.
bool statcalc_list_of(const StatWords& args, size_t first, std::vector<CalcValue>* out);

/*
 * Turns the text after a command token into checked reals, counts, dates and one list, taking each
 * argument through the evaluator. Every reader returns false at the first failure with the code
 * already in run->error, so callers chain them and simply leave. The readers share the run's
 * token: each argument ends on its separator, where the next reader expects a comma unless it is
 * told that it reads the first.
 */
#include "firmware/finance/commands/fina_args.h"

#include <cstring>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/workers/worker_args.h"
#include "firmware/finance/dates/fina_dates.h"
#include "firmware/finance/fina_real.h"
#include "registry/error_codes.h"

namespace {
bool fail(FinaArgRun* run, uint16_t code) {
  run->error = code;
  return false;
}

bool next_argument(FinaArgRun* run, bool first) {
  if (first) return true;
  if (run->token->lead != ',') return fail(run, ERR_SYNTAX);
  tok_next_checked(run->text, run->token);
  return true;
}

// A financial command's arguments stand under the call marker 0x7F28 rather
// than the function-argument marker 0x8D: that context refuses to nest, so
// under it Seq(, Sigma( or an integral inside an argument were syntax errors.
// Both end an argument at ',' and at the command's ')'.
uint32_t command_context(uint32_t flags) {
  return (flags & ~static_cast<uint32_t>(EXPR_ARG_CONTEXT)) | EXPR_SOLVE_CONTEXT;
}

bool evaluate(FinaArgRun* run, uint32_t flags, CalcValue* out) {
  *out = {};
  flags = command_context(flags);
  if (expr_eval_arg(run->text, run->token, run->state, flags, out)) return true;
  // An error value carries its code in byte 1; a failure without one counts as a syntax error. The
  // code is taken out before the value is released.
  const uint16_t code = val_is_error(out->b) ? out->b[1] : ERR_SYNTAX;
  val_release(out);
  return fail(run, code);
}

// A real as an integer 1..maximum.
bool whole(FinaArgRun* run, const BcdReal& value, uint16_t maximum, uint16_t* out) {
  // The integer check works on a tuple, so the real's 12 bytes go into a cleared one, which holds
  // the error code in byte 1 after a failure.
  TupleValue t{};
  std::memcpy(t.b, value.bytes, 12);
  if (expr_eval_int_arg(&t, maximum, out)) return true;
  return fail(run, t.b[1]);
}

bool read_whole(FinaArgRun* run, bool first, uint16_t maximum, uint16_t* out) {
  BcdReal r;
  return fina_read_real(run, first, &r) && whole(run, r, maximum, out);
}
}  // namespace

bool fina_read_real(FinaArgRun* run, bool first, BcdReal* out) {
  if (!next_argument(run, first)) return false;
  CalcValue v;
  if (!evaluate(run, kArgReal, &v)) return false;
  std::memcpy(out->bytes, v.b, 12);
  return true;
}

bool fina_check_rate_arg(FinaArgRun* run, const BcdReal& rate) {
  return fina_not_above(rate, fina_int(-100)) ? fail(run, ERR_OUT_OF_DOMAIN) : true;
}

bool fina_read_rate(FinaArgRun* run, bool first, BcdReal* out) {
  return fina_read_real(run, first, out) && fina_check_rate_arg(run, *out);
}

// The field is written only once the check has passed, and gets the real itself, not n.
bool fina_check_count_arg(FinaArgRun* run, const BcdReal& value, BcdReal* field) {
  uint16_t n = 0;
  if (!whole(run, value, 9999, &n)) return false;
  *field = value;
  return true;
}

bool fina_read_count(FinaArgRun* run, bool first, BcdReal* out) {
  BcdReal r;
  return fina_read_real(run, first, &r) && fina_check_count_arg(run, r, out);
}

// C/Y can only follow P/Y: a lone 4 gives P/Y = 4 and leaves C/Y at 12.
bool fina_eval_periods_args(FinaArgRun* run, FinaMemory* m) {
  m->py = m->cy = fina_int(12);
  if (run->token->lead != ',') return true;
  if (!fina_read_count(run, false, &m->py)) return false;
  return run->token->lead != ',' || fina_read_count(run, false, &m->cy);
}

bool fina_read_list(FinaArgRun* run, bool first) {
  if (!next_argument(run, first) || !evaluate(run, kArgList | EXPR_KIND_PLAIN, &run->list)) return false;
  // Set only after success, since evaluate releases a failed value itself and the exit would
  // release it again.
  run->has_list = true;
  return true;
}

bool fina_eval_date_args(FinaArgRun* run, bool first, int mode, FinaDate* out) {
  uint16_t month = 0, day = 0, year = 0;
  if (!read_whole(run, first, 12, &month) || !read_whole(run, false, 31, &day) || !read_whole(run, false, 2099, &year))
    return false;
  const bool bond = mode != FINA_DATE_DAYS;
  // The day is checked against its own month, so 2/29/2023 fails although 29 passed the reader's
  // limit of 31. A settlement on the last day of 2097 would leave no later date in range for the
  // maturity, and a maturity on the first day of 1902 no earlier one for the settlement.
  if (year < 1901 || day > fina_month_days(year, month) || (bond && (year < 1902 || year > 2097)) ||
      (mode == FINA_DATE_SETTLEMENT && year == 2097 && month == 12 && day == 31) ||
      (mode == FINA_DATE_MATURITY && year == 1902 && month == 1 && day == 1))
    return fail(run, ERR_OUT_OF_DOMAIN);
  *out = {static_cast<int16_t>(day), static_cast<int16_t>(month), static_cast<int16_t>(year)};
  return true;
}

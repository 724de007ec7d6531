// Solve(: entry checks, the Newton attempts with damping and recovery, the
// found and stall exits, and the sequence of start values.
#include <cstring>
#include <initializer_list>

#include "firmware/expr/argcheck/argcheck.h"
#include "firmware/expr/solvers/solve/solve.h"
#include "firmware/expr/solvers/solve/solve_num.h"
#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/poll/num_poll.h"
#include "firmware/number/text/num_text.h"
#include "firmware/statcalc/dist/dist_inv_recheck.h"
#include "firmware/storage/letters/letters.h"

namespace {
constexpr uint8_t kTokenX = 0x58;
constexpr int kIterationLimit = 200;
constexpr int kRecoveryLimit = 13;
constexpr int kBisectionLimit = 15;  // the 15th halving gives up
constexpr int kDampingSteps = 29;
constexpr int kDampingEpisodes = 50;

enum class Outcome { kFound, kNextStart, kStall, kFail };

// State of one Solve( call. w.x is the point to evaluate and w.xn the Newton iterate, so code that
// moves w.xn copies it to w.x before eval_both(). damping_episodes lives here and not in
// attempt(), so its limit of 50 counts across the whole run of start values.
struct Solver {
  SolveWork w;
  SolveContext ctx;
  BcdReal a, b;
  BcdReal prev, f_prev;
  SolveFlags flags = {};
  int damping_episodes = 0;
  uint16_t error = 0;  // with Outcome::kFail

  // Both sides at w.x; a side that does not end where the argument's
  // structure says is a syntax error (error := 2).
  bool eval_both() {
    if (!solve_eval_side(0, &w, &ctx)) return false;
    // The left side may end at '=' or at the argument's comma. Another ending sets error, which
    // the recovery checks first, so it fails at once instead of bisecting.
    if (ctx.token->lead != 0x3D && ctx.token->lead != 0x2C) return error = 2, false;
    if (!solve_eval_side(1, &w, &ctx)) return false;
    if (w.right_pos != w.left_pos && ctx.token->lead != 0x2C) return error = 2, false;
    return true;
  }
  BcdReal residual() const { return solve_op(w.left, w.right, 49); }
  Outcome fail(uint16_t code) {
    error = code;
    return Outcome::kFail;
  }
  // When several flags are set, the loosest tolerance wins: 1E-5 before 1E-7 before 1E-9.
  BcdReal tolerance() const {
    // fixed: Solve('s relative step tolerance, by what its expression holds
    return num_real_from_text(flags.financial ? "1E-5" : flags.discrete ? "1E-7" : flags.integral ? "1E-9" : "1E-13");
  }

  // Step 1 of the found exit: zero or a short rounding when it is exact.
  // 1 when a tidied value was taken or a rounded value failed to evaluate.
  bool tidy() {
    static const BcdReal kNearZero = num_real_from_text("1E-12");  // fixed: Solve( tries 0 for an x this small
    if (solve_less(solve_abs(w.xn), kNearZero)) {
      w.candidate = BcdReal{};
      w.x = w.candidate;
      if (eval_both() && solve_equal(w.left, w.right)) {
        w.xn = w.candidate;
        return true;
      }
      return false;
    }
    // Six digits are tried before eleven, so an iterate like 2.00000000000003 becomes 2 and the
    // two sides are compared there. If neither rounding makes them equal, w.xn keeps its digits.
    for (int digits : {6, 11}) {
      w.candidate = solve_round_sig(w.xn, digits);
      if (num_is_error_value(&w.candidate)) return false;
      w.x = w.candidate;
      if (!eval_both()) return true;
      if (solve_equal(w.left, w.right)) {
        w.xn = w.candidate;
        return true;
      }
    }
    return false;
  }
  bool outside_bounds() const { return solve_less(b, w.xn) || solve_less(w.xn, a); }
  // Evaluates at the root once more and stores it into X.
  Outcome finish(CalcValue* result, Outcome outcome) {
    std::memset(result->b, 0, sizeof result->b);
    std::memcpy(result->b, w.xn.bytes, sizeof w.xn.bytes);
    // tidy() may have left w.x, and with it the variable X, at a rejected candidate, so the sides
    // are evaluated at the root again. That also leaves the cursor at the comma behind the
    // equation. The store below then replaces the tidied X with the full digits of w.xn.
    w.x = w.xn;
    if (!eval_both()) return fail(error ? error : 27);
    uint8_t value[kLetterValueSize] = {};
    std::memcpy(value, w.xn.bytes, sizeof w.xn.bytes);
    var_store_letter(kTokenX, value);
    return outcome;
  }
  // The result of tidy() is not needed, as w.xn has already moved if a candidate was exact. The
  // bounds are tested only once a root is at hand, so iterates may wander outside [a, b] on the
  // way.
  Outcome found(CalcValue* result) {
    tidy();
    if (outside_bounds()) return Outcome::kNextStart;
    return finish(result, Outcome::kFound);
  }
  // There is no converged root here, but an exact candidate from tidy() still counts as found.
  // Otherwise the current iterate goes out as kStall, which makes solve_equation return 0 with a
  // value in result.
  Outcome stall(CalcValue* result) {
    if (tidy()) {
      w.xn = w.candidate;
      if (outside_bounds()) return Outcome::kNextStart;
      return finish(result, Outcome::kFound);
    }
    if (outside_bounds()) return Outcome::kNextStart;
    return finish(result, Outcome::kStall);
  }

  Outcome attempt(CalcValue* result);
  Outcome start_values(CalcValue* result);
};

bool slope_sign_flipped(const BcdReal& before, const BcdReal& after) {
  return (solve_is_negative(before) && solve_is_positive(after)) ||
         (solve_is_positive(before) && solve_is_negative(after));
}

// One Newton run from w.x, driven by `at`: kResidual takes f from the sides just evaluated,
// kNewton makes and judges a step, kRecover bisects back to a point that evaluates.
Outcome Solver::attempt(CalcValue* result) {
  static const BcdReal kXsZero = num_real_from_text("1E-15");  // fixed: Solve('s step scale at x = 0
  static const BcdReal kDamping = num_real_from_text("0.666666666666666");
  static const BcdReal kTwo = solve_int(2);
  w.xn = w.x;
  // With no good point yet, recovery bisects toward 0: a start of 8 that fails is followed by 4,
  // 2, 1.
  prev = BcdReal{};
  int iterations = 0, recoveries = 0;
  bool recovered = false;
  enum { kResidual, kNewton, kRecover } at = eval_both() ? kResidual : kRecover;
  for (;;) {
    if (at == kResidual) {
      w.f = residual();
      if (solve_is_zero(w.f)) return found(result);
      at = kNewton;
    }
    if (at == kNewton) {
      f_prev = w.f;
      // The step is measured relative to the x it starts from; 1E-15 replaces an x of 0 to avoid a
      // division by zero.
      const BcdReal xs = solve_is_zero(w.xn) ? kXsZero : w.xn;
      if (!solve_slope(&w, &ctx)) {
        at = kRecover;
        continue;
      }
      w.slope_used = w.slope;
      if (solve_is_zero(w.slope)) {
        at = kRecover;
        continue;
      }
      prev = w.xn;
      w.xn = solve_sub(w.xn, solve_div(w.f, w.slope));
      w.x = w.xn;
      if (!eval_both()) {
        at = kRecover;
        continue;
      }
      w.f = residual();
      if (solve_is_zero(w.f)) return found(result);
      // A step of 1E-14 from x = 2 gives rel = 5E-15, which passes the default tolerance of 1E-13.
      const BcdReal rel = solve_abs(solve_div(solve_abs(solve_sub(w.xn, prev)), solve_abs(xs)));
      // fixed: Solve( converges when the step settles and f is below 1E-5
      if (solve_less(rel, tolerance()) && num_exponent(&w.f) < -5) return found(result);
      if (solve_less(solve_abs(w.f), solve_abs(f_prev))) {
        if (num_poll_break()) return fail(1);
        // At the limit, a run that needed recovery is given up for the next start value, while an
        // undisturbed one hands out its last iterate.
        if (++iterations >= kIterationLimit) return recovered ? Outcome::kNextStart : stall(result);
        continue;  // the next Newton step from the new iterate
      }
      // |f| did not fall, so the slope at the new point decides what happens next. Computing it
      // overwrites w.x, w.left and w.right, so the sides must be evaluated again before a residual
      // is taken from them.
      if (!solve_slope(&w, &ctx)) {
        at = kRecover;
        continue;
      }
      // fixed: Solve( takes a flat point as a root: slope below 1E-3, f below 1E-7
      if (num_exponent(&w.slope) < -3 && num_exponent(&w.f) < -7) {
        at = kRecover;
        continue;
      }
      // Slopes of opposite sign at the two ends mean the step jumped over an extremum, and damping
      // could settle in that dip without a root.
      if (slope_sign_flipped(w.slope_used, w.slope)) return Outcome::kNextStart;
      if (damping_episodes >= kDampingEpisodes) return stall(result);
      bool decreased = false;
      // Each pass goes two thirds of the way back to prev: with prev = 1 and xn = 4 the points are
      // 2, then about 1.333. The loop ends at the first |f| below that of f_prev.
      for (int k = 0; k < kDampingSteps && !decreased; ++k) {
        if (num_poll_break()) return fail(1);
        w.xn = solve_add(w.xn, solve_mul(solve_sub(prev, w.xn), kDamping));
        w.x = w.xn;
        if (!eval_both()) break;
        decreased = solve_less(solve_abs(residual()), solve_abs(f_prev));
        if (!decreased && k + 1 == kDampingSteps) return Outcome::kNextStart;
      }
      if (decreased) {
        ++damping_episodes;
        at = kResidual;
      } else {
        at = kRecover;
      }
      continue;
    }
    // Recovery: halve the way back to the last good point until the
    // expression can be evaluated again.
    if (error) return Outcome::kFail;
    if (recoveries >= kRecoveryLimit) return Outcome::kNextStart;
    // The midpoint of 0 and 0 is 0 again, so halving could not leave the failing point.
    if (solve_is_zero(w.xn) && solve_is_zero(prev)) return Outcome::kNextStart;
    for (int halvings = 0;;) {
      if (error) return Outcome::kFail;
      // Recovery is also entered with both sides evaluated, after a zero slope for instance, so
      // code 0 must pass. A code that is not tolerated ends the whole solve, not just this
      // attempt.
      for (const BcdReal* side : {&w.left, &w.right}) {
        const uint16_t code = solve_error_code(*side);
        if (!solve_error_tolerated(code)) return fail(code);
      }
      if (++halvings >= kBisectionLimit) return Outcome::kNextStart;
      const BcdReal low = solve_less(prev, w.xn) ? prev : w.xn;
      w.xn = solve_add(low, solve_div(solve_abs(solve_sub(prev, w.xn)), kTwo));
      w.x = w.xn;
      if (eval_both()) break;
    }
    ++recoveries;
    recovered = true;
    w.f = residual();
    if (solve_is_zero(w.f)) return found(result);
    // The four-digit trial below overwrites both sides. They are put back if it fails, since
    // kResidual computes w.f from them for w.xn.
    const BcdReal left = w.left, right = w.right;
    w.x = solve_round_sig(w.xn, 4);
    if (eval_both() && solve_is_zero(residual())) {
      w.xn = w.x;
      return found(result);
    }
    w.left = left;
    w.right = right;
    w.x = w.xn;
    at = kResidual;
  }
}

// solve_start_row passes over rows that do not apply and returns the index it used, so the loop
// goes on behind that one. Only kNextStart continues the sequence.
Outcome Solver::start_values(CalcValue* result) {
  Outcome outcome = attempt(result);
  for (int index = 1; outcome == Outcome::kNextStart; ++index) {
    index = solve_start_row(index, flags, a, b, &w.x);
    if (index > kSolveStartRows) {
      // The scan leaves w.xn at an evaluated integer. found() can still refuse it for the bounds,
      // and with no start value left that becomes 27.
      if (!flags.distribution || !solve_integer_scan(&a, &b, &w, &ctx)) return fail(27);
      outcome = found(result);
      return outcome == Outcome::kNextStart ? fail(27) : outcome;
    }
    outcome = attempt(result);
  }
  return outcome;
}

BcdReal real_part(const CalcValue* v) {
  BcdReal r;
  std::memcpy(r.bytes, v->b, sizeof r.bytes);
  if (!num_is_error_value(&r)) r.bytes[0] &= 0x7F;
  return r;
}
}  // namespace

int solve_equation(const CalcValue* a, const CalcValue* b, CalcValue* result, TokCursor* cursor, Token* token,
                   ParserState* state) {
  const uint8_t saved_context = g_setup_record[SETUP_EVAL_CONTEXT];
  const uint8_t saved_exact = g_setup_record[SETUP_EXACT_RESULTS];
  const uint32_t saved_cache = dist_inv_recheck.differs;
  g_setup_record[SETUP_EXACT_RESULTS] = 0;
  break_arm();
  Solver s;
  std::memset(&s.w, 0, sizeof s.w);
  s.ctx = {cursor, token, state};
  s.a = real_part(a);
  s.b = real_part(b);
  const TokCursor entry_cursor = *cursor;
  const Token entry_token = *token;
  uint8_t x_value[kLetterValueSize] = {};
  var_get_letter(kTokenX, x_value);

  uint16_t code = 0;
  Outcome outcome = Outcome::kFail;
  if (val_is_complex(b->b) || val_is_complex(a->b))
    code = 62;
  else if (solve_less(s.b, s.a))
    code = 76;
  else if (val_is_complex(x_value))
    code = 62;
  if (!code) {
    std::memcpy(s.w.x.bytes, x_value, sizeof s.w.x.bytes);
    s.w.x_at_entry = s.w.x;
    // Equal positions stand for an equation without '='; only an '=' met by the parse below moves
    // the right one.
    s.w.left_pos = s.w.right_pos = static_cast<uint32_t>(cursor->at - cursor->start);
    s.w.left_tok = s.w.right_tok = *token;
    g_setup_record[SETUP_EVAL_FLAGS] |= 2;
    int depth = 0;
    code = expr_parse_call_args(token, cursor, ARGCHECK_EQUATION, 0, 0, &depth);
    if (!code && token->lead == 0x3D) {
      tok_next(cursor, token);
      s.w.right_pos = static_cast<uint32_t>(cursor->at - cursor->start);
      s.w.right_tok = *token;
      g_setup_record[SETUP_EVAL_FLAGS] &= static_cast<uint8_t>(~2u);
      code = expr_parse_call_args(token, cursor, ARGCHECK_EQUATION, 0, 0, &depth);
    }
    g_setup_record[SETUP_EVAL_FLAGS] &= static_cast<uint8_t>(~2u);
    if (!code && token->lead != 0x2C) code = 2;
    if (!code) {
      // The cursor already stands behind the first token, so it is stepped back by that token's
      // one or two bytes to include it in the scan.
      s.flags = solve_scan_flags(entry_cursor.at - (tok_code(&entry_token) > 0xFF ? 2 : 1), cursor->at, cursor->start);
      s.w.trig_in_integral = s.flags.trig_in_integral;
      *cursor = entry_cursor;
      *token = entry_token;
      outcome = s.start_values(result);
      if (outcome == Outcome::kFail) code = s.error;
    }
  }
  // Evaluations may have overwritten X by now. Codes 2 and 27 can arise only after x_at_entry was
  // filled, since the checks before that give 62 or 76.
  if (code == 2 || code == 27) {
    uint8_t value[kLetterValueSize] = {};
    std::memcpy(value, s.w.x_at_entry.bytes, sizeof s.w.x_at_entry.bytes);
    var_store_letter(kTokenX, value);
  }
  g_setup_record[SETUP_EVAL_CONTEXT] = saved_context & 0x7F;
  g_setup_record[SETUP_EXACT_RESULTS] = saved_exact;
  dist_inv_recheck.differs = saved_cache;
  if (code) {
    std::memset(result->b, 0, sizeof result->b);
    val_set_error(result->b, static_cast<uint8_t>(code));
    return 0;
  }
  return outcome == Outcome::kFound ? 1 : 0;
}

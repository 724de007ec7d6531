// Evaluating the sides of the equation at a point, and the numerical slope.
#include <cstring>

#include "firmware/expr/solvers/solve/solve.h"
#include "firmware/expr/solvers/solve/solve_num.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/text/num_text.h"
#include "firmware/storage/letters/letters.h"

namespace {
constexpr uint8_t kTokenX = 0x58;
constexpr uint32_t kSideFlags = EXPR_SOLVE_CONTEXT | EXPR_KIND_SCALAR | EXPR_KIND_PLAIN;

void set_error(BcdReal* v, uint8_t code) {
  std::memset(v->bytes, 0, sizeof v->bytes);
  v->bytes[0] = 0xF0;
  v->bytes[1] = code;
}
}  // namespace

// Evaluates one side by moving the cursor to its recorded start and reloading its first token. The
// value or error lands in w->left or w->right, where the recovery in attempt() reads the code.
// After an evaluation, cursor and token stay where the side ended, for the caller to check.
int solve_eval_side(int side, SolveWork* w, const SolveContext* ctx) {
  BcdReal* out = side ? &w->right : &w->left;
  // An iterate that is itself an error value becomes code 3, a tolerated one, so the recovery can
  // still bisect away from it.
  if (num_is_error_value(&w->x)) {
    set_error(out, 3);
    return 0;
  }
  if (side == 1 && w->right_pos == w->left_pos) {
    w->right = BcdReal{};
    return 1;
  }
  BcdReal tidy;
  // X gets the tidied value while w->x keeps its own digits. If tidying fails, X stays at the
  // point stored before.
  num_func_exact(44, &w->x, &tidy);
  if (!num_is_error_value(&tidy)) {
    uint8_t value[kLetterValueSize] = {};
    std::memcpy(value, tidy.bytes, sizeof tidy.bytes);
    var_store_letter(kTokenX, value);
  }
  ctx->cursor->at = ctx->cursor->start + (side ? w->right_pos : w->left_pos);
  *ctx->token = side ? w->right_tok : w->left_tok;
  // The evaluation may fail anywhere; the caller's stacks are put back as they were.
  const uint8_t kept_values = ctx->state->value_count;
  const uint8_t kept_ops = ctx->state->op_count;
  g_setup_record[SETUP_EVAL_FLAGS] |= 2;
  TupleValue value = {};
  const int ok = expr_eval_core(ctx->cursor, ctx->token, &value, ctx->state, kSideFlags);
  g_setup_record[SETUP_EVAL_FLAGS] &= static_cast<uint8_t>(~2u);
  expr_release_values(ctx->state, kept_values);
  ctx->state->op_count = kept_ops;
  std::memcpy(out->bytes, value.b, sizeof out->bytes);
  if (!num_is_error_value(out)) out->bytes[0] &= 0x7F;  // the real part
  if (ok && !side) w->right = BcdReal{};
  return ok;
}

bool solve_error_tolerated(uint16_t code) {
  switch (code) {
    case 0:
    case 3:
    case 16:
    case 17:
    case 29:
    case 64:
    case 67:
    case 69:
    case 75:
    case 76:
    case 88:
      return true;
    default:
      return false;
  }
}

// For example, 0.5000000001 against 0.5 gives 1E-10 / 0.5 = 2E-10 with exponent -10, which is
// close; 0.500000001 gives 2E-9 with exponent -9, which is not.
bool solve_values_close(const BcdReal* u, const BcdReal* v) {
  BcdReal t = solve_sub(*u, *v);
  if (!solve_is_zero(*v)) t = solve_div(t, *v);
  // fixed: Solve('s closeness: within a relative 1E-9 (absolute at 0)
  return !num_is_error_value(&t) && !solve_is_zero(t) && num_exponent(&t) < -9;
}

namespace {
// Both sides at x: the residual into *f, or false.
bool residual_at(const BcdReal& x, SolveWork* w, const SolveContext* ctx, BcdReal* f) {
  w->x = x;
  if (!solve_eval_side(0, w, ctx) || !solve_eval_side(1, w, ctx)) return false;
  *f = solve_op(w->left, w->right, 49);
  return true;
}
}  // namespace

// Takes f(x + h) - f(x - h) over 2h: at x = 2, h is 2E-7 and the divisor 4E-7. The two evaluations
// change w->x, w->left, w->right and the variable X, but not w->f, so a caller keeps its residual
// and must evaluate again before it reads the sides.
int solve_slope(SolveWork* w, const SolveContext* ctx) {
  static const BcdReal kStep = num_real_from_text("1E-7");  // fixed: Solve('s slope step, a share of x
  static const BcdReal kTiny = num_real_from_text("1E-93");
  w->h = solve_mul(solve_abs(w->xn), kStep);
  if (solve_is_zero(w->xn)) w->h = kStep;
  if (solve_less(solve_abs(w->xn), kTiny)) w->h = kTiny;
  const bool forward = residual_at(solve_add(w->xn, w->h), w, ctx, &w->diff);
  if (!forward) w->diff = BcdReal{};
  BcdReal g;
  const bool backward = residual_at(solve_sub(w->xn, w->h), w, ctx, &g);
  if (!backward) g = BcdReal{};
  if (!forward && !backward) return 0;
  w->diff = solve_op(w->diff, g, w->trig_in_integral ? 49 : 1);
  const BcdReal divisor = forward && backward ? solve_add(w->h, w->h) : w->h;
  w->slope = solve_div(w->diff, divisor);
  return !num_is_error_value(&w->slope);
}

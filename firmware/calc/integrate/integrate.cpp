// The adaptive integral: the walk over the tree of halvings with n, d and
// s alone, positive and negative pieces summed apart.
#include <cstring>

#include "firmware/calc/calc_num.h"
#include "firmware/calc/integrate/integ_jump.h"
#include "firmware/calc/integrate/integ_node_rule.h"
#include "firmware/calc/integrate/integ_pulse.h"
#include "firmware/calc/integrate/integrate.h"
#include "firmware/calc/workers/workers.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/tolerance/num_tolerance.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/work/num_work.h"

namespace {

constexpr uint8_t kTokLn = 0x85;
constexpr uint8_t kBreakCode = 1;  // the error an evaluation broken off leaves
const BcdReal* const kNode = kGaussKronrodTable;
const BcdReal* const kWeight = kGaussKronrodTable + kGkNodes;
const BcdReal* const kGauss = kGaussKronrodTable + kGkNodes + kGkWeights;

struct Walk {
  const CalcExpr* expr;
  bool may_step = false;  // the text holds a relation or a step function
  int count = 0;          // interval evaluations, over every stretch walked
  bool checked_end = false;
  BcdReal err{};
  BcdReal largest{};  // the largest |f| met so far

  // f(x) into *y; false with the error in err.
  bool f(const BcdReal& x, BcdReal* y) {
    CalcValue v{};
    std::memcpy(v.b, x.bytes, 12);
    TupleValue record{};
    uint16_t end = 0;
    if (!calc_eval_with(&v, 'X', kCalcEvalFlags, expr, &record, &end)) return fail(*tuple_part(&record, 0));
    if (!checked_end) {
      checked_end = true;
      const bool text_end_ok = end == 0 && g_setup_record[SETUP_EVAL_CONTEXT] != 0;
      if (end != kTokComma && end != kTokSeparator && !text_end_ok) return fail_code(2);
    }
    *y = *tuple_part(&record, 0);
    if (num_is_error_value(y)) return fail(*y);
    BcdReal size;
    if (calc_fn(kFnAbs, y, &size) && calc_holds(&size, &largest, kRelGt)) largest = size;
    return true;
  }
  // f at a point the jump test asks about: the break stops the walk, any
  // other error is a point without a value. It leaves `largest` alone.
  static int probe(void* context, const BcdReal& x, BcdReal* y) {
    auto* w = static_cast<Walk*>(context);
    CalcValue v{};
    std::memcpy(v.b, x.bytes, 12);
    TupleValue record{};
    uint16_t end = 0;
    const bool ok = calc_eval_with(&v, 'X', kCalcEvalFlags, w->expr, &record, &end);
    *y = *tuple_part(&record, 0);
    if (ok && !num_is_error_value(y)) return 1;
    if (num_is_error_value(y) && y->bytes[1] == kBreakCode) return w->fail(*y), -1;
    return 0;
  }
  bool fail(const BcdReal& e) { return err = e, false; }
  bool fail_code(uint8_t code) { return val_set_error(err.bytes, code), false; }
  // r = a op b; false with the error.
  bool op(const BcdReal& a, const BcdReal& b, uint16_t code, BcdReal* r) {
    return calc_op(&a, &b, code, r) || fail(*r);
  }
  // acc += w * s
  bool add_weighted(BcdReal* acc, const BcdReal& w, const BcdReal& s) {
    BcdReal t;
    return op(w, s, kOpMul, &t) && op(*acc, t, kOpEvalAdd, acc);
  }
};

// ln followed by X and ',' or the separator.
bool is_ln_x(const CalcExpr* expr) {
  const uint8_t* p = expr->at;
  return expr->token == kTokLn && p && (p[0] == 'X' || p[0] == 0x90) && (p[1] == ',' || p[1] == 0x1C);
}

int ln_closed_form(const BcdReal* b0, const BcdReal* a0, CalcValue* result) {
  BcdReal fb, fa, d;
  if (!calc_ln_antiderivative(b0, &fb)) return std::memcpy(result->b, fb.bytes, 12), 0;
  if (!calc_ln_antiderivative(a0, &fa)) return std::memcpy(result->b, fa.bytes, 12), 0;
  if (!calc_op(&fb, &fa, kOpSub, &d) || !calc_fn(kFnTrim, &d, &d)) return std::memcpy(result->b, d.bytes, 12), 0;
  std::memcpy(result->b, d.bytes, 12);
  return 1;
}

// One interval [A, B]: the Kronrod sum K and the Gauss sum G, and the
// nodes in ascending X with f there.
bool rule_pair(Walk* w, const BcdReal& A, const BcdReal& B, BcdReal* K, BcdReal* G, IntegPieceNodes* nodes) {
  const BcdReal two = calc_real_u32(2), one = calc_real_u32(1), zero{};
  BcdReal hw, c, t, fc;
  // The width exact: the evaluator's subtraction takes a width below 1E-12
  // of X for none, where X still tells two more digits apart.
  if (!w->op(B, A, kOpSub, &t) || !w->op(t, two, kOpDiv, &hw)) return false;
  if (calc_holds(&hw, &zero, kRelEq)) return w->fail_code(3);
  if (!w->op(A, B, kOpEvalAdd, &t) || !w->op(t, two, kOpDiv, &c) || !w->f(c, &fc)) return false;
  nodes->x[kGkNodes] = c;
  nodes->f[kGkNodes] = fc;
  if (!w->op(kWeight[7], fc, kOpMul, K) || !w->op(kGauss[3], fc, kOpMul, G)) return false;
  const bool a_zero = calc_holds(&A, &zero, kRelEq), b_zero = calc_holds(&B, &zero, kRelEq);
  for (int j = 0; j < kGkNodes; ++j) {
    const BcdReal& x = kNode[j];
    const bool gauss = j % 2 == 1;  // x2, x4, x6
    BcdReal left, right, fl, fr, s, d;
    if (gauss && a_zero) {  // exactly hw (1 -+ x) next to a limit at 0
      if (!w->op(one, x, kOpEvalSub, &s) || !w->op(hw, s, kOpMul, &left) || !w->op(one, x, kOpEvalAdd, &s) ||
          !w->op(hw, s, kOpMul, &right))
        return false;
    } else if (gauss && b_zero) {
      if (!w->op(one, x, kOpEvalAdd, &s) || !w->op(c, s, kOpMul, &left) || !w->op(one, x, kOpEvalSub, &s) ||
          !w->op(c, s, kOpMul, &right))
        return false;
    } else if (!w->op(hw, x, kOpMul, &d) || !w->op(c, d, kOpEvalSub, &left) || !w->op(c, d, kOpEvalAdd, &right)) {
      return false;
    }
    if (!w->f(left, &fl) || !w->f(right, &fr) || !w->op(fl, fr, kOpEvalAdd, &s)) return false;
    nodes->x[j] = left, nodes->f[j] = fl;
    nodes->x[2 * kGkNodes - j] = right, nodes->f[2 * kGkNodes - j] = fr;
    if (!w->add_weighted(K, kWeight[j], s)) return false;
    if (gauss && !w->add_weighted(G, kGauss[j / 2], s)) return false;
  }
  return w->op(*K, hw, kOpMul, K) && w->op(*G, hw, kOpMul, G);
}

// a0 + h (n + off - s) / s: an end of node n at split count s.
bool node_end(Walk* w, const BcdReal& a0, const BcdReal& h, const BcdReal& n, int off, const BcdReal& s, BcdReal* r) {
  const BcdReal o = calc_real_u32(static_cast<uint32_t>(off));
  BcdReal t;
  return w->op(n, o, kOpAdd, &t) && w->op(t, s, kOpSub, &t) && w->op(h, t, kOpMul, &t) && w->op(t, s, kOpDiv, &t) &&
         w->op(a0, t, kOpAdd, r);
}

// e within the least error a piece is asked for: 1E-10 of what f makes
// over its width at the largest |f| met so far, so that the answer does
// not hang on the unit of f, and an interval whose nodes see only the
// flank of a narrow peak (values of 1E-17 beside a peak of 1) is halved
// until they see the peak itself, where a floor of 1E-10 took it at once.
// A kink at 0 (Abs ), where the two rules never agree, still ends.
// In the working form: what f makes over a piece may pass the stored range
// (9E99 over a width of 2) where the integral does not.
bool within_floor(const Walk& w, const BcdReal& A, const BcdReal& B, const BcdReal& e) {
  BcdWork width, other, size, error;
  num_to_work(&B, &width);
  num_to_work(&A, &other);
  num_work_sub_alt(&width, &other);
  num_to_work(&w.largest, &size);
  num_work_mul(&size, &width);
  num_to_work(&e, &error);
  return num_near_zero(error, size, num_digits_ulps(10));
}

// A piece narrower than 1E-9 of the interval h with e within 1E-11 of the
// integral of |f| met so far (the pieces taken, P - N, and this one): a
// step errs by its height times the width of the piece holding it, however
// narrow that gets, and is taken once that is below the eleventh digit of
// the whole (narrower, its nodes come to fall on the step itself, where
// Abs (X-1)/(X-1) is undefined). A kink, whose error falls with the square
// of the width, is taken by the floors above before it is that narrow; a
// pole's piece errs by about all it holds and never is.
bool within_whole(const BcdReal& P, const BcdReal& N, const BcdReal& K, const BcdReal& e, const BcdReal& A,
                  const BcdReal& B, const BcdReal& h) {
  BcdWork size, other, error, width, whole;
  num_to_work(&B, &width);
  num_to_work(&A, &other);
  num_work_sub(&width, &other);
  num_to_work(&h, &whole);
  if (!num_near_zero(width, whole, num_digits_ulps(9))) return false;
  num_to_work(&P, &size);
  num_to_work(&N, &other);
  num_work_sub(&size, &other);
  num_to_work(&K, &other);
  num_work_abs(&other);
  num_work_add(&size, &other);
  num_to_work(&e, &error);
  return num_near_zero(error, size, num_digits_ulps(11));
}

// A piece no wider than 10 units of the 15th digit of its ends: its
// halves' nodes would fall on the same stored values of X. A jump, or a
// kink far from 0, where the two rules never agree, is narrowed to here
// and taken as at the deepest level.
bool at_grain(const BcdReal& A, const BcdReal& B) {
  BcdWork a, b, width;
  num_to_work(&A, &a);
  num_to_work(&B, &b);
  width = b;
  num_work_sub(&width, &a);
  return num_near_zero(width, num_scale_of(a, b), 10);
}

// What an error of a piece is measured against: e <= t or the floor.
struct PieceBounds {
  const Walk* w;
  const BcdReal *A, *B, *t;
};

bool acceptable(const void* context, const BcdWork& error) {
  const auto* b = static_cast<const PieceBounds*>(context);
  BcdReal e;
  num_from_work(&error, &e);
  return !num_is_error_value(&e) && (calc_holds(&e, b->t, kRelLe) || within_floor(*b->w, *b->A, *b->B, e));
}

// A correction into the sum of its sign.
bool add_correction(Walk* w, const BcdWork& c, BcdReal* P, BcdReal* N) {
  BcdReal r;
  num_from_work(&c, &r);
  if (num_is_error_value(&r)) return true;
  BcdReal* sum = num_sign(&r) == kNum3FirstGreater ? N : P;
  return w->op(*sum, r, kOpAdd, sum);
}

// A piece's integral into the sum of its sign.
bool add_part(Walk* w, const BcdReal& part, BcdReal* P, BcdReal* N) {
  const BcdReal zero{};
  BcdReal* sum = calc_holds(&part, &zero, kRelLt) ? N : P;
  return w->op(*sum, part, kOpAdd, sum);
}

// The ends of the pieces, which no rule sees: the pieces are taken in walk
// order, so each piece's first end lies between the last piece's outer
// node and its own (the first piece's between f at the limit and its own,
// the last piece's last end between its outer node and f at the other
// limit). Between pieces two nodes on either side foretell the gap's
// slope; at a limit the piece beside it gives three, whose two gaps
// foretell the slope into the margin and how far it may vary.
struct Edges {
  static constexpr int kBeside = 3;  // a piece's nodes taken beside a limit
  bool limits = true;                // the limits' margins are this walk's to check
  bool have = false;
  BcdReal x[kBeside], f[kBeside];  // the last piece's outer nodes, ascending
  BcdReal A{}, B{}, t{};           // and its bounds

  bool check(Walk* w, const BcdReal* xs, const BcdReal* fs, int points, int gap, const BcdReal& boundary, BcdReal* P,
             BcdReal* N) {
    const PieceBounds bounds{w, &A, &B, &t};
    const IntegJumpTest test{Walk::probe, w, acceptable, &bounds};
    BcdWork c;
    const int found = integ_edge_jump(xs, fs, points, gap, boundary, test, &c);
    return found >= 0 && (found == 0 || add_correction(w, c, P, N));
  }
  bool after_piece(Walk* w, const IntegPieceNodes& nodes, const BcdReal& a, const BcdReal& b, const BcdReal& tol_t,
                   const BcdReal& a0, BcdReal* P, BcdReal* N) {
    A = a, B = b, t = tol_t;
    BcdReal xs[kBeside + 1], fs[kBeside + 1];
    int points = 0, gap = 0, taken = 2;
    if (have) {
      xs[0] = x[kBeside - 2], fs[0] = f[kBeside - 2], xs[1] = x[kBeside - 1], fs[1] = f[kBeside - 1];
      points = 2, gap = 1;
    } else if (limits) {
      const int got = Walk::probe(w, a0, &fs[0]);
      if (got < 0) return false;
      xs[0] = a0, points = got, taken = kBeside;
    }
    have = true;
    for (int k = 0; k < kBeside; ++k) {
      x[k] = nodes.x[kIntegPieceNodes - kBeside + k];
      f[k] = nodes.f[kIntegPieceNodes - kBeside + k];
    }
    if (points == 0) return true;
    for (int k = 0; k < taken; ++k) xs[points + k] = nodes.x[k], fs[points + k] = nodes.f[k];
    return check(w, xs, fs, points + taken, gap, a, P, N);
  }
  bool at_end(Walk* w, const BcdReal& b0, BcdReal* P, BcdReal* N) {
    if (!limits || !have) return true;
    BcdReal xs[kBeside + 1], fs[kBeside + 1];
    for (int k = 0; k < kBeside; ++k) xs[k] = x[k], fs[k] = f[k];
    xs[kBeside] = b0;
    const int got = Walk::probe(w, b0, &fs[kBeside]);
    if (got <= 0) return got == 0;
    return check(w, xs, fs, kBeside + 1, kBeside - 1, b0, P, N);
  }
};

bool walk(Walk* w, const BcdReal& a0, const BcdReal& b0, const BcdReal& tol, bool outer, BcdReal* total);

// The changes of a piece whose nodes all see one value c: f on a grid
// finer than a hundredth of the whole interval against c, and the margins
// outside the outer nodes (the edge checks' to mend) taken at c. False
// with the error.
bool constant_piece_changes(Walk* w, const IntegPieceNodes& nodes, const BcdReal& A, const BcdReal& B, int intervals,
                            BcdReal* at, int* changes, int* found, BcdReal* P, BcdReal* N) {
  const BcdReal& c = nodes.f[0];
  const BcdReal& x0 = nodes.x[0];
  const BcdReal& xn = nodes.x[kIntegPieceNodes - 1];
  *found = integ_piece_changes(A, B, x0, xn, c, intervals, Walk::probe, w, at, changes);
  if (*found <= 0) return *found == 0;
  BcdReal margins, width, part;
  return w->op(x0, A, kOpSub, &margins) && w->op(B, xn, kOpSub, &width) && w->op(margins, width, kOpAdd, &margins) &&
         w->op(margins, c, kOpMul, &part) && add_part(w, part, P, N);
}

// The same for a piece on a line or a curve: f on the grid against the
// piece's own rule through its nodes, and the margins taken by that rule.
bool sloping_piece_changes(Walk* w, const IntegPieceNodes& nodes, const BcdReal& A, const BcdReal& B, const BcdReal& t,
                           int intervals, BcdReal* at, int* changes, int* found, BcdReal* P, BcdReal* N) {
  const PieceBounds bounds{w, &A, &B, &t};
  const IntegJumpTest test{Walk::probe, w, acceptable, &bounds};
  IntegNodeRule rule;
  integ_node_rule(nodes, &rule);
  *found = integ_piece_departures(A, B, rule, intervals, test, at, changes);
  if (*found <= 0) return *found == 0;
  BcdWork margins = integ_node_rule_integral(rule, A, nodes.x[0]);
  const BcdWork last = integ_node_rule_integral(rule, nodes.x[kIntegPieceNodes - 1], B);
  num_work_add(&margins, &last);
  BcdReal part;
  num_from_work(&margins, &part);
  return !num_is_error_value(&part) ? add_part(w, part, P, N) : w->fail(part);
}

// A piece the rules accept while the text may step: its grid finer than a
// hundredth of the whole interval h shows whether a pulse or a short piece
// lies between the nodes. Where f changes there, the stretch between the
// outer nodes is walked apart between the changes and the margins outside
// them taken as the piece's rule has them: *split true and the piece's
// parts added into P and N. False with the error.
bool split_piece(Walk* w, const IntegPieceNodes& nodes, const BcdReal& A, const BcdReal& B, int depth,
                 const BcdReal& tol, const BcdReal& t, BcdReal* P, BcdReal* N, bool* split) {
  *split = false;
  bool constant = true;
  for (int k = 1; k < kIntegPieceNodes && constant; ++k)
    constant = num_compare_exact(&nodes.f[k], &nodes.f[0], kRelEq) == 1;
  BcdReal at[kIntegPulseChanges];
  int changes = 0, found = 0;
  const int intervals = 1 << (kIntegPulseDepth - depth);
  if (!(constant ? constant_piece_changes(w, nodes, A, B, intervals, at, &changes, &found, P, N)
                 : sloping_piece_changes(w, nodes, A, B, t, intervals, at, &changes, &found, P, N)))
    return false;
  if (found == 0) return true;
  *split = true;
  BcdReal from = nodes.x[0], part;
  for (int k = 0; k <= changes; ++k) {
    const BcdReal& to = k < changes ? at[k] : nodes.x[kIntegPieceNodes - 1];
    // Changes a digit of X apart leave nothing between them.
    if (num_compare_exact(&from, &to, kRelEq) != 1) {
      if (!walk(w, from, to, tol, false, &part) || !add_part(w, part, P, N)) return false;
    }
    from = to;
  }
  return true;
}

// The walk; the total P + N into *total. The outer walk checks the margins
// at its limits and looks between the nodes of constant pieces; the walks
// of the stretches between a piece's changes do neither.
bool walk(Walk* w, const BcdReal& a0, const BcdReal& b0, const BcdReal& tol, bool outer, BcdReal* total) {
  const BcdReal zero{}, one = calc_real_u32(1), two = calc_real_u32(2);
  BcdReal h;
  if (!w->op(b0, a0, kOpSub, &h)) return false;
  BcdReal n = one, s = one, A = a0, B = b0, P{}, N{};
  int depth = 0;
  Edges edges;
  edges.limits = outer;
  for (bool first = true;; first = false) {
    if (++w->count >= kIntegrateMaxIntervals) return w->fail_code(29);
    BcdReal K, G, e, t;
    IntegPieceNodes nodes;
    if (!rule_pair(w, A, B, &K, &G, &nodes)) return false;
    if (!w->op(K, G, kOpEvalSub, &e)) return false;
    if (!calc_fn(kFnAbs, &e, &e)) return w->fail(e);
    if (integ_estimate_is_noise(&e, &K)) e = zero;
    if (!calc_fn(kFnAbs, &K, &t)) return w->fail(t);
    if (!w->op(t, tol, kOpMul, &t)) return false;
    // The whole interval is always halved once: fifteen nodes over all of
    // it may all miss a peak that the thirty of its halves see.
    bool accept = false;
    if (!first && (calc_holds(&e, &t, kRelLe) || within_floor(*w, A, B, e))) {
      // The rules agree; across a jump that their nodes straddle they may
      // agree on a wrong value.
      const PieceBounds bounds{w, &A, &B, &t};
      const IntegJumpTest test{Walk::probe, w, acceptable, &bounds};
      const int jump = integ_piece_shows_jump(nodes, test);
      if (jump < 0) return false;
      accept = jump == 0;
    }
    accept = accept || (!first && within_whole(P, N, K, e, A, B, h));
    if (!accept) {
      if (depth + 1 >= kIntegrateMaxDepth || at_grain(A, B)) {
        // Deepest level, or no finer X: the piece counts unless it still
        // moves the total (a pole does).
        BcdReal before, after, change;
        if (!w->op(P, N, kOpAdd, &before) || !w->op(before, K, kOpAdd, &after) ||
            !w->op(after, before, kOpSub, &change))
          return false;
        calc_fn(kFnAbs, &change, &change);
        if (calc_holds(&change, &tol, kRelGt)) return w->fail_code(29);
        accept = true;
      } else {
        ++depth;
        w->op(s, two, kOpMul, &s);
        w->op(n, two, kOpMul, &n);
        if (!node_end(w, a0, h, n, 1, s, &B)) return false;
        continue;
      }
    }
    bool split = false;
    if (outer && w->may_step && depth < kIntegPulseDepth && !split_piece(w, nodes, A, B, depth, tol, t, &P, &N, &split))
      return false;
    if (!split && !add_part(w, K, &P, &N)) return false;
    if (!edges.after_piece(w, nodes, A, B, t, a0, &P, &N)) return false;
    // The next interval: up past right halves, then the right sibling.
    for (;;) {
      if (calc_holds(&n, &one, kRelEq)) return edges.at_end(w, b0, &P, &N) && w->op(P, N, kOpAdd, total);
      if (num_is_odd(&n)) {
        --depth;
        w->op(s, two, kOpDiv, &s);
        w->op(n, one, kOpSub, &n);
        w->op(n, two, kOpDiv, &n);
        if (!node_end(w, a0, h, n, 0, s, &A)) return false;
        continue;
      }
      w->op(n, one, kOpAdd, &n);
      A = B;
      if (!node_end(w, a0, h, n, 1, s, &B)) return false;
      break;
    }
  }
}

}  // namespace

int calc_integrate(const BcdReal* b0, const BcdReal* a0, CalcValue* result, const BcdReal* tol, const CalcExpr* expr) {
  const ExactFormsOff exact_off;
  std::memset(result->b, 0, sizeof result->b);
  const BcdReal zero{};
  BcdReal tolerance = *tol;
  if (calc_holds(&tolerance, &zero, kRelEq)) tolerance = calc_pow10(-5);  // fixed: the default tol, relative
  if (is_ln_x(expr)) return ln_closed_form(b0, a0, result);
  // Limits told apart on all their digits: 1000000 and 1000000.0000005
  // agree to 13 places and hold an integral of 1 of 5E-7.
  if (num_compare_exact(b0, a0, kRelEq) == 1) return 1;
  Walk w{expr};
  w.may_step = integ_text_may_step(expr);
  BcdReal total;
  if (!walk(&w, *a0, *b0, tolerance, true, &total)) return std::memcpy(result->b, w.err.bytes, 12), 0;
  if (!calc_fn(kFnTrim, &total, &total)) return std::memcpy(result->b, total.bytes, 12), 0;
  CalcValue v{};
  std::memcpy(v.b, total.bytes, 12);
  if (g_setup_record[SETUP_EVAL_CONTEXT] & 0x1F) return *result = v, 1;
  const CalcValue reference{};
  val_result_tidy(&v, &reference, result);
  return val_is_error(result->b) ? 0 : 1;
}

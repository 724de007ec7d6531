// The last resort for equations with discrete distributions: a scan of the
// integers 0..300 (within the bounds) in blocks, linear where the sides
// cannot be evaluated or come close, bisection where the residual changes sign.
#include "firmware/expr/solvers/solve/solve.h"
#include "firmware/expr/solvers/solve/solve_num.h"
#include "firmware/number/work/num_work.h"

namespace {
constexpr int32_t kScanTop = 300;
constexpr int32_t kFirstBlock = 64;
constexpr int32_t kBlock = 32;

bool eval_both(SolveWork* w, const SolveContext* ctx) {
  return solve_eval_side(0, w, ctx) && solve_eval_side(1, w, ctx);
}

// The integer part of a bound when it fits 16 bits.
bool bound_int(const BcdReal* v, int16_t* out) {
  BcdWork w;
  num_to_work(v, &w);
  return num_work_to_int16(&w, out) == 0;
}
}  // namespace

// Moves w->x and w->xn together, so after status 1 w->xn already is the root that the caller goes
// on with.
int solve_test_integer(int32_t n, SolveWork* w, const SolveContext* ctx, SolveIntScan* scan, BcdReal* f_out) {
  w->x = w->xn = solve_int(n);
  *f_out = BcdReal{};
  if (!eval_both(w, ctx)) return 0;
  const BcdReal f = solve_op(w->left, w->right, 49);
  *f_out = f;
  if (solve_is_zero(f)) return 1;
  if (solve_values_close(&w->left, &w->right)) {
    // The comparison is strict: of equally close integers the first one tested stays.
    if (solve_less(solve_abs(f), scan->best_residual)) {
      scan->best_x = w->xn;
      scan->best_residual = solve_abs(f);
    }
    return 2;
  }
  return 3;
}

int solve_scan_integers(int32_t lo, int32_t hi, SolveWork* w, const SolveContext* ctx, SolveIntScan* scan) {
  int status = 0;
  BcdReal f;
  for (int32_t n = lo; n <= hi; ++n) {
    status = solve_test_integer(n, w, ctx, scan, &f);
    if (status == 1) return 1;
  }
  return status;
}

// Narrows the sign change by halving: 64 and 96 test 80, then 72 or 88. low_end and high_end
// follow until a close integer turns up and then stay put, so the final linear scan covers what
// was still open: 65..95 if 80 is close. Without a close or failing integer they end up adjacent
// and that scan is empty.
int solve_bisect_integers(int32_t lo, int32_t hi, const BcdReal* f_lo, SolveWork* w, const SolveContext* ctx,
                          SolveIntScan* scan) {
  int32_t low_end = lo, high_end = hi;
  bool near = false;
  const bool lo_negative = solve_is_negative(*f_lo);
  // mid equals lo once hi is lo + 1, which ends the loop.
  for (int32_t mid = (lo + hi) / 2; mid != lo; mid = (lo + hi) / 2) {
    BcdReal f_mid;
    const int status = solve_test_integer(mid, w, ctx, scan, &f_mid);
    if (status == 1) return 1;
    if (status == 0) break;
    if (status == 2) near = true;
    if (solve_is_negative(f_mid) == lo_negative && !solve_is_zero(f_mid)) {
      lo = mid;
      if (!near) low_end = mid;
    } else {
      hi = mid;
      if (!near) high_end = mid;
    }
  }
  return solve_scan_integers(low_end + 1, high_end - 1, w, ctx, scan);
}

int solve_integer_scan(const BcdReal* a, const BcdReal* b, SolveWork* w, const SolveContext* ctx) {
  // A best residual of 1000 means that nothing close was seen; its exponent fails the test at the
  // end.
  SolveIntScan scan = {solve_int(1), solve_int(1000)};
  int16_t bound = 0;
  const int32_t lo = bound_int(a, &bound) && bound >= 0 ? bound : 0;
  // A negative b gives hi below lo, and no integer is tested.
  const int32_t hi = bound_int(b, &bound) && bound < kScanTop ? bound : kScanTop;
  if (lo <= hi) {
    // With bounds 0 and 300, the integers 0..63 are tested one by one, then the block ends 64, 96,
    // 128 and so on to 288, and last 300 for a shorter block.
    int32_t e = lo + kFirstBlock < hi ? lo + kFirstBlock : hi;
    bool last = e == hi;
    if (solve_scan_integers(lo, e - 1, w, ctx, &scan) == 1) return 1;
    BcdReal f_e;
    int status_e = solve_test_integer(e, w, ctx, &scan, &f_e);
    if (status_e == 1) return 1;
    while (!last) {
      const int32_t p = e;
      const int status_p = status_e;
      const BcdReal f_p = f_e;
      e = p + kBlock < hi ? p + kBlock : hi;
      last = e == hi;
      status_e = solve_test_integer(e, w, ctx, &scan, &f_e);
      if (status_e == 1) return 1;
      int found = 0;
      // The two ends decide how the inside of a block is tested: both failing skips it, one
      // failing or either one close scans it in full, a sign change bisects it, and equal signs
      // skip it.
      if (status_p == 0) {
        if (status_e != 0) found = solve_scan_integers(p + 1, e - 1, w, ctx, &scan);
      } else if (status_e == 0 || status_p == 2 || status_e == 2) {
        found = solve_scan_integers(p + 1, e - 1, w, ctx, &scan);
      } else if (!solve_is_positive(solve_mul(f_p, f_e))) {
        found = solve_bisect_integers(p, e, &f_p, w, ctx, &scan);
      }
      if (found == 1) return 1;
    }
  }
  // fixed: an integer root needs a residual below 1E-9, else error 27
  if (num_exponent(&scan.best_residual) >= -9) return 0;
  // The scan has moved on since best_x was seen, so the sides are evaluated there again.
  w->x = w->xn = scan.best_x;
  return eval_both(w, ctx) ? 1 : 0;
}

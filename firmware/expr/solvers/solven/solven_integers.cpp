// The integer search for expressions with a probability distribution whose
// scan found no root: the integers 0..300 (within the bounds) in blocks,
// linear where values are missing or close, bisection across a sign change.
#include <cstdio>

#include "firmware/expr/solvers/solven/solven.h"
#include "firmware/expr/solvers/solven/solven_num.h"

namespace {
constexpr int32_t kTop = 300;
// The two labels of the integer search as the trace writes them.
constexpr const char* kLabelSearch = "整数ぶち込み";
constexpr const char* kLabelLinear = "整数逐次挿入";

struct IntSearch {
  const SolveNArgs* args;
  SnVal best_x = sn_int(1);
  SnVal best_residual = sn_int(1000);
  SnVal root;

  int test(int32_t n, SnVal* f_out) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    solven_trace("i = ");
    solven_trace(text);
    solven_trace("\n");
    SnVal f = sn_int(n);
    solven_eval(&f, args);
    *f_out = f;
    if (!sn_finite(f)) return 0;
    if (sn_zero(f)) return root = sn_int(n), 1;
    // fixed: an integer is a root candidate when f is below 1E-9
    if (sn_exp(f) < -9) {
      if (sn_less(sn_abs(f), best_residual)) best_x = sn_int(n), best_residual = sn_abs(f);
      return 2;
    }
    return 3;
  }
  int scan(int32_t lo, int32_t hi) {
    solven_trace(kLabelLinear);
    solven_trace("\n");
    int status = 0;
    SnVal f;
    for (int32_t n = lo; n <= hi; ++n)
      if ((status = test(n, &f)) == 1) return 1;
    return status;
  }
  int bisect(int32_t lo, int32_t hi, const SnVal& f_lo) {
    int32_t low_end = lo, high_end = hi;
    bool near = false;
    for (int32_t mid = (lo + hi) / 2; mid != lo; mid = (lo + hi) / 2) {
      SnVal f_mid;
      const int status = test(mid, &f_mid);
      if (status == 1) return 1;
      if (status == 0) break;
      if (status == 2) near = true;
      if (sn_pos(sn_mul(f_lo, f_mid))) {
        lo = mid;
        if (!near) low_end = mid;
      } else {
        hi = mid;
        if (!near) high_end = mid;
      }
    }
    return scan(low_end + 1, high_end - 1);
  }
};

// The integer part of a bound when it fits 16 bits.
bool bound_int(const SnVal& v, int16_t* out) { return num_work_to_int16(&v, out) == 0; }
}  // namespace

uint16_t solven_integer_search(const SolveNArgs* args, SolveNRoots* roots) {
  solven_trace(kLabelSearch);
  solven_trace("\n");
  IntSearch s;
  s.args = args;
  int16_t bound = 0;
  const int32_t last = bound_int(args->upper, &bound) && bound < kTop ? bound : kTop;
  const int32_t first = bound_int(args->lower, &bound) && bound >= 0 ? bound : 0;
  bool found = false;
  if (first <= last) {
    int32_t e = first + 64 < last ? first + 64 : last;
    bool final_block = e == last;
    SnVal f_e;
    int status_e = s.scan(first, e - 1) == 1 ? 1 : s.test(e, &f_e);
    found = status_e == 1;
    while (!found && !final_block) {
      const int32_t p = e;
      const int status_p = status_e;
      const SnVal f_p = f_e;
      e = p + 32 < last ? p + 32 : last;
      final_block = e == last;
      status_e = s.test(e, &f_e);
      if (status_e == 1)
        found = true;
      else if (status_p == 0)
        found = status_e != 0 && s.scan(p + 1, e - 1) == 1;
      else if (status_e == 0 || status_p == 2 || status_e == 2)
        found = s.scan(p + 1, e - 1) == 1;
      else if (!sn_pos(sn_mul(f_p, f_e)))
        found = s.bisect(p, e, f_p) == 1;
    }
  }
  if (!found) {
    // fixed: no integer with f below 1E-9 gives error 18
    if (sn_exp(s.best_residual) >= -9) return 18;
    s.root = s.best_x;
  }
  roots->v[roots->count++] = s.root;
  return 0;
}

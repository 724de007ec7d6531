// What the solver knows before it starts: the kind of expression, read from
// its tokens, and the fixed sequence of start values.
#include "firmware/expr/solvers/solve/solve.h"
#include "firmware/expr/solvers/solve/solve_num.h"
#include "firmware/number/text/num_text.h"

SolveFlags solve_scan_flags(const uint8_t* from, const uint8_t* to, const uint8_t* start) {
  SolveFlags flags = {};
  TokCursor c = {from, start, nullptr};
  Token t = {1, 0, 0};
  for (tok_next(&c, &t); t.lead && c.at <= to; tok_next(&c, &t)) {
    const uint16_t code = tok_code(&t);
    if (code == 0x8D) flags.integral = true;
    // Trigonometric functions count only when an integral token came before them in the text.
    if ((code == 0x81 || code == 0x82 || code == 0x83) && flags.integral) flags.trig_in_integral = true;
    if (code >= 0xF986 && code <= 0xF98B) flags.distribution = true;
    if (code >= 0xF98C && code <= 0xF997) flags.distribution = flags.discrete = true;
    if (code >= 0xF9A2 && code <= 0xF9AF) flags.financial = true;
  }
  return flags;
}

// Rows 1 to 9 are the fixed values, 10 and 11 the bounds b and a, 12 the middle between them, 13
// and 14 the values 10 and -10. The caller goes on from the returned index plus one.
int solve_start_row(int index, const SolveFlags& flags, const BcdReal& a, const BcdReal& b, BcdReal* x) {
  // fixed: Solve('s start values, tried in this order
  static const char* const kFixed[] = {"0", "1E-5", "-1E-5", "1E-50", "-1E-50", "1", "-1", "1E7", "-1E7"};
  static const BcdReal kHuge = num_real_from_text("9E99");
  static const BcdReal kTwo = solve_int(2);
  for (; index <= kSolveStartRows; ++index) {
    // Rows 3 and 5 hold -1E-5 and -1E-50, which are passed over for discrete distributions.
    if (flags.discrete && (index == 3 || index == 5)) continue;
    if ((flags.discrete && index == 7) || (flags.integral && index == 8)) {
      index = 9;  // on at row 10
      continue;
    }
    if (flags.discrete && index == 13) return kSolveStartRows + 1;
    if (index <= 9) {
      *x = num_real_from_text(kFixed[index - 1]);
    } else if (index == 10 || index == 11) {
      *x = index == 10 ? b : a;
      // A bound of 9E99 or more in size is not tried as a start value.
      if (!solve_less(solve_abs(*x), kHuge)) continue;
    } else if (index == 12) {
      *x = solve_add(solve_div(a, kTwo), solve_div(b, kTwo));
      // Each bound is halved before the addition, so the sum is never larger in size than the
      // bigger bound; 2 and 8 give 1 + 4 = 5.
      if (num_is_error_value(x) || !solve_less(solve_abs(*x), kHuge)) continue;
    } else {
      *x = solve_int(index == 13 ? 10 : -10);
    }
    return index;
  }
  return kSolveStartRows + 1;
}

/*
 * Runs one named calculator worker on an expression given as text and collects the values it
 * yields. The name is checked first, then the expression is tokenised and its first token read,
 * and the remaining arguments are parsed as numbers in order. The count of those numbers picks the
 * branch and decides whether a default fills the last parameter. Results are appended to the
 * caller's vector, reals being widened to CalcValue on the way.
 */
#include "tools/orvantis-probe/probe_calc_workers.h"

#include <cstring>

#include "firmware/calc/integrate/integrate.h"
#include "firmware/calc/list_seq.h"
#include "firmware/calc/workers/workers.h"
#include "firmware/expr/core/expr_core.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/storage/letters/letters.h"
#include "tools/bcdtool/bcdtool.h"
#include "tools/bcdtool/bcdtool_value_text.h"
#include "tools/orvantis-probe/expr_driver.h"

namespace {

bool real_of(const std::string& text, BcdReal* out) {
  BcdWork w;
  if (!bcdtool_parse_value(text, &w)) return false;
  num_from_work(&w, out);
  return true;
}

CalcValue value_of(const BcdReal& r) {
  CalcValue v{};
  std::memcpy(v.b, r.bytes, 12);
  return v;
}

// The expression's first token read, as the command's handler leaves it.
struct Expression {
  // expr points into tokens and at state, so an Expression must stay where it was read; a copy
  // would still refer to the original's members.
  std::vector<uint8_t> tokens;
  ParserState state;
  CalcExpr expr;
  bool read(const std::string& text) {
    if (!expr_line_tokens(text, false, &tokens)) return false;
    TokCursor cursor = tok_cursor_n(tokens.data(), tokens.size());
    Token token{1, 0, 0};
    tok_next(&cursor, &token);
    expr_state_init(&state);
    // cursor.at is taken after tok_next, so the worker starts just past the first token and
    // receives that token's code separately.
    expr = {tokens.data(), cursor.at, tok_code(&token), &state, cursor.end};
    return true;
  }
};

}  // namespace

bool probe_calc_worker(const std::string& name, const std::vector<std::string>& args, std::vector<CalcValue>* out,
                       bool* ok) {
  static const char* const kOps[] = {"integrate", "derivative", "derivative2", "fmin", "fmax", "sum", "seq"};
  bool known = false;
  for (const char* op : kOps) known |= name == op;
  if (!known) return false;
  Expression e;
  std::vector<BcdReal> n;
  const bool with_var = name == "sum" || name == "seq";
  // For sum and seq args[1] is the variable, so with "X^2 X 1 5" the numbers start at index 2 and
  // count is 2.
  const size_t first_number = with_var ? 2 : 1;
  *ok = args.size() > first_number && e.read(args[0]) && (!with_var || args[1].size() == 1);
  for (size_t i = first_number; *ok && i < args.size(); ++i) *ok = real_of(args[i], &n.emplace_back());
  if (!*ok) return true;
  const size_t count = n.size();
  if (name == "integrate" && (count == 2 || count == 3)) {
    const BcdReal tol = count == 3 ? n[2] : BcdReal{};
    CalcValue r;
    // The second number goes in ahead of the first here, unlike in the fmin and sum calls below.
    calc_integrate(&n[1], &n[0], &r, &tol, &e.expr);
    out->push_back(r);
  } else if ((name == "derivative" || name == "derivative2") && count == 1) {
    BcdReal r;
    if (name == "derivative")
      calc_derivative(&n[0], 0, &e.expr, &r);
    else
      calc_derivative2(&n[0], 0, &e.expr, &r);
    out->push_back(value_of(r));
  } else if ((name == "fmin" || name == "fmax") && (count == 2 || count == 3)) {
    BcdReal levels, x, y;
    if (count == 3)
      levels = n[2];
    else
      num_from_uint32(&levels, 4);
    calc_fmin_fmax(&n[0], &n[1], &levels, &e.expr, name == "fmax", &x, &y);
    out->push_back(value_of(x));
    out->push_back(value_of(y));
  } else if ((name == "sum" && (count == 2 || count == 3)) || (name == "seq" && count == 3)) {
    BcdReal step;
    if (count == 3)
      step = n[2];
    else
      num_from_uint32(&step, 1);
    const uint8_t var = static_cast<uint8_t>(args[1][0]);
    CalcValue r, k;
    if (name == "seq")
      list_seq(&r, &e.expr, var, &n[0], &n[1], &step);
    else
      calc_sum_sequence(&n[0], &n[1], &step, var, &e.expr, &r);
    // Read only after the worker has returned, so k shows what the run left in the variable.
    var_get_letter_raw(var, k.b);
    out->push_back(r);
    out->push_back(k);
  } else {
    *ok = false;
  }
  return true;
}

/*
 * Runs the two equation solvers on text arguments and returns each outcome as one line of text.
 * Both ops first parse the arguments into decimal numbers and token bytes, then call the solver,
 * and last read the letter variable back, so the line also shows what that letter holds
 * afterwards. Bad arguments return an empty string with *ok false before a solver is called.
 * Success leaves *ok untouched, so the caller sets it to true beforehand.
 */
#include "tools/orvantis-probe/probe_calc_solve.h"

#include <cstring>

#include "firmware/expr/solvers/solve/solve.h"
#include "firmware/expr/solvers/solven/solven.h"
#include "firmware/storage/letters/letters.h"
#include "tools/bcdtool/bcdtool.h"
#include "tools/bcdtool/bcdtool_value_text.h"
#include "tools/orvantis-probe/expr_driver.h"

namespace {
constexpr uint8_t kTokenX = 0x58;

bool real_of(const std::string& text, CalcValue* v) {
  *v = {};
  BcdWork w;
  if (!bcdtool_parse_value(text, &w)) return false;
  num_from_work(&w, reinterpret_cast<BcdReal*>(v->b));
  return true;
}

std::string shown(const void* value) {
  TupleValue t = {};
  std::memcpy(t.b, value, sizeof(CalcValue));
  return expr_value_text(&t);
}
}  // namespace

std::string calc_solve_op(const std::vector<std::string>& args, bool* ok) {
  CalcValue n, a, b;
  std::vector<uint8_t> tokens;
  // The count is tested first, so args[0] and args[1] are read only when they exist.
  if ((args.size() != 2 && args.size() != 4) || !real_of(args[1], &n) ||
      !expr_line_tokens(args[0] + ",", false, &tokens))
    return *ok = false, "";
  if (!real_of(args.size() == 4 ? args[2] : "-9.99999999999999E99", &a) ||
      !real_of(args.size() == 4 ? args[3] : "9.99999999999999E99", &b))
    return *ok = false, "";
  CalcValue result = {};
  const int ret = calc_solve_tokens(tokens, n, a, b, &result);
  // An error value already in result is kept; only another kind of value is replaced here.
  if (!ret && !val_is_error(result.b)) val_set_error(result.b, 29);
  uint8_t x[kLetterValueSize] = {};
  var_get_letter_raw(kTokenX, x);
  return "ret=" + std::to_string(ret) + " " + shown(result.b) + " X=" + shown(x);
}

std::string calc_solven_op(const std::vector<std::string>& args, bool* ok) {
  if (args.empty() || args.size() > 4) return *ok = false, "";
  std::string text = args[0];
  const size_t equals = text.find('=');
  // The brackets keep the right side whole: X=1-X becomes X-(1-X), not X-1-X. Only the first
  // equals sign is rewritten.
  if (equals != std::string::npos) text = text.substr(0, equals) + "-(" + text.substr(equals + 1) + ")";
  std::vector<uint8_t> tokens;
  if (!expr_line_tokens(text, false, &tokens)) return *ok = false, "";
  uint8_t var = kTokenX;
  if (args.size() > 1) {
    if (args[1].size() != 1 || args[1][0] < 'A' || args[1][0] > 'Z') return *ok = false, "";
    var = static_cast<uint8_t>(args[1][0]);
  }
  SolveNArgs a = solven_default_args(tokens.data(), var);
  if ((args.size() > 2 && !bcdtool_parse_value(args[2], &a.lower)) ||
      (args.size() > 3 && !bcdtool_parse_value(args[3], &a.upper)))
    return *ok = false, "";
  SolveNRoots roots = {};
  const uint16_t code = solven_find_roots(&a, &roots);
  std::string out = "code=" + std::to_string(code) + " ";
  if (code) {
    out += "E " + std::to_string(code);
  } else {
    out += "L " + std::to_string(roots.count);
    for (uint32_t i = 0; i < roots.count; ++i) {
      CalcValue v = {};
      num_from_work(&roots.v[i], reinterpret_cast<BcdReal*>(v.b));
      // Dropping the first two characters of the value text leaves bare numbers after the count,
      // as in `L 2 -2 2`.
      out += " " + shown(v.b).substr(2);
    }
  }
  uint8_t x[kLetterValueSize] = {};
  var_get_letter_raw(var, x);
  return out + " " + std::string(1, static_cast<char>(var)) + "=" + shown(x);
}

// Generated linear expressions evaluate alike as typed, converted into 2-D
// form, and converted back to linear text.
#include <cmath>
#include <random>

#include "firmware/expr/core/expr_core.h"
#include "firmware/expr/mathio/linear/mathio_linear.h"
#include "firmware/expr/mathio/prepare/mathio_prepare.h"
#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/typed/typed.h"
#include "host/core/key_queue.h"
#include "tests/mathio/mathio_fixture.h"

namespace {
// Program text of a random expression of about `depth` levels.
std::string expression(std::mt19937* rng, int depth) {
  // The remainder is taken unsigned; converting to int first could make it negative and the choice
  // invalid.
  auto pick = [&](int n) { return static_cast<int>((*rng)() % static_cast<unsigned>(n)); };
  // Depth falls by one per call, which bounds the recursion; leaves are 1 to 9, never 0.
  if (depth <= 0 || pick(4) == 0) return std::to_string(1 + pick(9));
  // Both operands are drawn even where a case uses only one. They are joined without brackets, so
  // 1+2 times 3 is written 1+2*3; only the text's own value matters here.
  const std::string a = expression(rng, depth - 1), b = expression(rng, depth - 1);
  switch (pick(9)) {
    case 0:
      return a + "+" + b;
    case 1:
      return a + "-" + b;
    case 2:
      return a + "*" + b;
    case 3:
      return a + "/" + b;
    case 4:
      return "(" + a + ")^" + std::to_string(pick(3));
    case 5:
      return "Sqrt(" + a + ")";
    case 6:
      return "(" + a + "-" + b + ")";
    case 7:
      return std::to_string(1 + pick(9)) + "frac" + std::to_string(1 + pick(9));
    default:
      return "sin " + a;
  }
}

// The value text of the evaluated bytes ("E <code>" for an error).
std::string evaluate(const uint8_t* bytes) {
  ParserState state;
  expr_state_init(&state);
  TokCursor cursor = tok_cursor_own(bytes);
  Token token = {1, 0, 0};
  tok_next(&cursor, &token);
  TupleValue value = {};
  g_break_request = 0;
  const int ret = expr_eval_core(&cursor, &token, &value, &state, kExprAnyKind);
  // Converted in place, and only after success.
  if (ret) ev_to_plain(&value, &value);
  std::string text = expr_value_text(&value);
  // The temporary is released only after its text has been made, and not for an error.
  if (ret && text[0] != 'E') val_free_temp(tuple_calc(&value));
  // A token left over means evaluation ended early. The prefix keeps such a text from passing as a
  // real in same(), so it matches only an identical one.
  return ret && token.lead ? "stopped " + text : text;
}

// Equal errors, or reals within 1E-12 relative.
bool same(const std::string& a, const std::string& b) {
  if (a == b) return true;
  if (a.rfind("R ", 0) != 0 || b.rfind("R ", 0) != 0) return false;
  const double x = std::stod(a.substr(2)), y = std::stod(b.substr(2));
  // The comparison includes equality so that two zeros pass, where the tolerance itself is 0. For
  // values near 1000 it allows about 1E-9.
  return std::fabs(x - y) <= 1e-12 * std::max(std::fabs(x), std::fabs(y));
}

TEST_F(MathioTest, GeneratedExpressionsKeepTheirValue) {
  // The fixed seed lets a failing expression be produced again.
  std::mt19937 rng(20261213);
  int converted = 0;
  for (int n = 0; n < 300; ++n) {
    const std::string text = expression(&rng, 1 + n % 4);
    MathText linear = from_text(text);
    const std::string expected = evaluate(linear.bytes);
    MathText two_d = linear;
    // A refused text stays linear and still runs through the checks below.
    if (expr_prepare_buffer(two_d.bytes, false, 0)) ++converted;
    EXPECT_PRED2(same, evaluate(two_d.bytes), expected) << text << " as " << two_d.hex();
    MathText back;
    ASSERT_TRUE(mathio_linear_text(back.bytes, sizeof back.bytes, two_d.bytes)) << text;
    EXPECT_PRED2(same, evaluate(back.bytes), expected) << text << " back as " << back.hex();
  }
  // Refused texts are compared with themselves, so enough real conversions are demanded: at most
  // 49 of the 300 may be refused.
  EXPECT_GT(converted, 250);
}
}  // namespace

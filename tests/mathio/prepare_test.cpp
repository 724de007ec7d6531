// Linear input into 2-D form.
#include "firmware/expr/mathio/prepare/math_form.h"
#include "firmware/expr/mathio/prepare/mathio_prepare.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/storage/letters/letters.h"
#include "tests/mathio/mathio_fixture.h"

namespace {
// Gives the returned count and the rewritten bytes as one string, so a single comparison checks
// both. The count refers to bytes of the input, not the output: "(A+B)/(C+D)" is 11 bytes going in
// and reports 11, although the fraction template written back takes 14.
std::string prepared(const std::string& text, bool stop = false, uint32_t flags = 0) {
  MathText t = MathioTest::from_text(text);
  const int consumed = expr_prepare_buffer(t.bytes, stop, flags);
  return std::to_string(consumed) + " " + t.hex();
}

TEST_F(MathioTest, LinearInputBecomesTemplates) {
  // Repeated powers group from the left: X^2^3 becomes (X^2) in written brackets, 28 to 29, and
  // then the power 3. The square key binds tighter, so in 2^3^<2> it takes only the 3 and ends up
  // inside the exponent's box. Closers added to an open line are not counted, as "Max({1,2" still
  // reports 6.
  const char* cases[][2] = {
      {"(A+B)/(C+D)", "11 BB1D1A4189421B1A4389441B1E"},
      {"X^(2)", "5 58A81A321B"},
      {"X^2^3", "5 2858A81A321B29A81A331B"},
      {"d/dx(X^2,3)", "8 7F261A58A81A321B1C331B"},
      {"d/dx(X^2,3,0.01)", "13 7F2658A81A321B2C332C302E303129"},
      {"[[1,2][3,4]]", "12 7F5DA4A4311C32B4A4331C34B4B4"},
      {"[[1,2][3]]", "10 7F5DA4A4311C32B4A4331CD8B4B4"},  // a short last row is filled
      {"2frac3frac4", "5 7F5F1F1D1A321B1A331B1A341B1E"},
      {"()", "2 2829"},
      {"\"A/B\"", "5 2241B94222"},
      {"Sqrt(X+1)", "6 861D1A5889311B1E"},
      {"Integral(X,0,1)", "7 8D1A581C301C311B"},
      {"Integral(X,0,1,1)", "9 8D582C302C312C3129"},  // a tolerance keeps it linear
      {"Sigma(K,K,1,5)", "10 7F291A4B1C4B1C311C351B"},
      {"d/dx(X^2)", "6 7F261A58A81A321B1CD81B"},  // the value box stays empty
      {"2(3+4)^2", "8 322833893429A81A321B"},
      {"(1/2)^2", "7 28BB1D1A311B1A321B1E29A81A321B"},  // a fraction keeps its brackets under a power
      {"(Sqrt(2))+1", "8 861D1A321B1E8931"},
      {"Max({1,2})", "8 7F207B312C327D29"},
      {"Max({1,2", "6 7F207B312C327D29"},  // missing closers are added
      {"A=B/C,3", "7 413DBB1D1A421B1A431B1E2C33"},
      {"1dms30dms15dms/2", "10 BB1D1A318C33308C31358C1B1A321B1E"},  // degrees, minutes, seconds
      // A square or reciprocal takes the operand just read, as the evaluator does.
      {"X^3+2X^<2>", "7 58A81A331B893258A81A321B"},
      {"A+B^<-1>", "4 418942A81A87311B"},
      {"2^3^<2>", "4 32A81A33A81A321B1B"},
      {"(A+B)^<2>", "6 2841894229A81A321B"},
  };
  for (const auto& c : cases) EXPECT_EQ(prepared(c[0]), c[1]) << c[0];
}

TEST_F(MathioTest, RefusedConversionsLeaveTheBuffer) {
  // Too many columns, too many rows, a row longer than the first, a third chained frac, and
  // brackets nested eleven deep. A shorter row is no reason to refuse, since the table above fills
  // it with D8.
  for (const char* text : {"[[1,2,3,4,5,6,7]]", "[[1][2][3][4][5][6][7]]", "[[1,2][3,4,5]]", "[[1][2,3][4]]",
                           "2frac3frac4frac5", "1+(2+(3+(4+(5+(6+(7+(8+(9+(1+(2+(3+4)))))))))))"}) {
    MathText t = from_text(text);
    // Taken before the call, because the conversion works in place and a half-written result would
    // otherwise go unnoticed.
    const std::string before = t.hex();
    EXPECT_EQ(expr_prepare_buffer(t.bytes, false, 0), 0) << text;
    EXPECT_EQ(t.hex(), before) << text;
  }
  MathText empty;
  // An empty text gives 0 just as a refusal does, so 0 alone does not tell the two apart.
  EXPECT_EQ(expr_prepare_buffer(empty.bytes, false, 0), 0);
  MathText base = from_text("A/B");
  // With this SETUP value even a plain A/B is refused. TearDown puts the byte back to 0, so later
  // tests convert again.
  g_setup_record[23] = 16;
  EXPECT_EQ(expr_prepare_buffer(base.bytes, false, 0), 0);
}

TEST_F(MathioTest, ListsInsideAStringMustAgreeInLength) {
  // Only the count is compared: 13 means the whole text was accepted, 0 that it was refused. The
  // last row shows that lists separated by a comma must agree too, not just those joined by an
  // operator.
  const char* cases[][2] = {
      {"227B312C327D897B332C347D22", "13"},                // "{1,2}+{3,4}"
      {"227B312C327D897B312C322C337D22", "0"},             // "{1,2}+{1,2,3}"
      {"22F9A7312C7B312C327D2C7B337D292C7B317D22", "20"},  // cash-flow arguments are exempt
      {"227B312C327D2C7B337D22", "0"},
  };
  for (const auto& c : cases) {
    MathText t = from_hex(c[0]);
    EXPECT_EQ(std::to_string(expr_prepare_buffer(t.bytes, false, 0)), c[1]) << c[0];
  }
}

TEST_F(MathioTest, TemplatesAlreadyPresentAreKept) {
  // A power template's box is the power's right operand, as the evaluator
  // reads it: 2X^[2]+1 keeps its form, X^[2]^[3] brackets the first power.
  const char* cases[][2] = {
      {"3258A81A321B8931", "8 3258A81A321B8931"},
      {"58A81A321BA81A331B", "9 2858A81A321B29A81A331B"},
      {"7F291A58A81A321B1C581C311C351B", "15 7F291A58A81A321B1C581C311C351B"},
  };
  for (const auto& c : cases) {
    MathText t = from_hex(c[0]);
    // The second row reports its 9 input bytes although the two added brackets make the result 11
    // bytes long.
    const int consumed = expr_prepare_buffer(t.bytes, false, 0);
    EXPECT_EQ(std::to_string(consumed) + " " + t.hex(), c[1]) << c[0];
  }
}

TEST_F(MathioTest, EarlyStopKeepsTheFirstExpression) {
  // With the stop flag the text is cut at the colon: 3 bytes are read and the second quotient is
  // gone from the buffer. Without it the colon is passed through as 3A and both sides are
  // converted.
  EXPECT_EQ(prepared("A/B:C/D", true), "3 BB1D1A411B1A421B1E");
  EXPECT_EQ(prepared("A/B:C/D"), "7 BB1D1A411B1A421B1E3ABB1D1A431B1A441B1E");
}

TEST_F(MathioTest, DerivativeValueBoxTakesTheGraphVariable) {
  // Without flags this box holds the placeholder D8; flag 1 writes 90 there and flag 4 writes CE.
  EXPECT_EQ(prepared("d/dx(X^2)", false, 1), "6 7F261A58A81A321B1C901B");
  EXPECT_EQ(prepared("d/dx(X^2)", false, 4), "6 7F261A58A81A321B1CCE1B");
}

TEST_F(MathioTest, LetterValuesAreSubstituted) {
  uint8_t value[kLetterValueSize] = {};
  MathText minus = from_text("-2");
  TupleValue v = {};
  ParserState state;
  expr_state_init(&state);
  TokCursor cursor = tok_cursor_own(minus.bytes);
  Token token = {1, 0, 0};
  // The evaluator expects the first token to be read already, so the cursor is advanced once
  // before the call.
  tok_next(&cursor, &token);
  ASSERT_EQ(expr_eval_core(&cursor, &token, &v, &state, kExprAnyKind), 1);
  // A letter is stored as the leading bytes of an evaluated value, which is why -2 is evaluated
  // first instead of being written by hand.
  std::memcpy(value, v.b, sizeof value);
  ASSERT_EQ(var_set_letter('A', value), 0);
  // The negative value goes in with brackets, 28873229, so that it stays one operand; X remains a
  // letter.
  EXPECT_EQ(prepared("A+X", false, MF_LETTER_VALUES), "3 288732298958");
}

TEST_F(MathioTest, StrippingOuterBrackets) {
  // In (A)+(B) the first bracket is not closed by the last one, so nothing is removed. For nested
  // empty brackets the mode decides what is left: nothing for 0, one pair for 1, the placeholder
  // for 2.
  const char* cases[][3] = {
      {"((A+B))", "0", "418942"}, {"(A)+(B)", "0", "28412989284229"}, {"(())", "1", "2829"}, {"(())", "2", "D8"},
      {"(())", "0", ""},
  };
  for (const auto& c : cases) {
    MathText t = from_text(c[0]);
    expr_strip_outer_brackets(t.bytes, std::stoi(c[1]));
    EXPECT_EQ(t.hex(), c[2]) << c[0] << " mode " << c[1];
  }
  MathText open = from_hex("FB31");  // P( still open at the end is closed
  expr_strip_outer_brackets(open.bytes, 0);
  EXPECT_EQ(open.hex(), "FB3129");
}
}  // namespace

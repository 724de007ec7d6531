// Closers and postfix operators: brackets, factorial, sexagesimal entry,
// metric prefixes and unit conversions.
#include "tests/expr/expr_fixture.h"

TEST_F(ExprTest, PostfixOperatorsBindBeforeBinaryOperators) {
  const TextCase cases[] = {
      {"(2+3)!", "R 1.2E2"},
      {"2+3!", "R 8E0"},
      {"(2)3", "E 2"},
      {"3!(-)2", "E 2"},
      {"12dms30dms0dms", "R 1.25E1"},
      {"12dms30", "E 2"},
      {"12dms30dms", "R 1.25E1"},
      {"2!dms", "E 2"},
      {"5kilo", "R 5E3"},
      {"3milli", "R 3E-3"},
      {"1Exp98kilo", "E 3"},
      {"1Exp-98milli", "R 0"},
      {"2^3!", "R 6.4E1"},
      // A unit converts only what binds tighter than it.
      {"2+3[min]Conv[s]", "R 1.82E2"},
      {"2*3[min]Conv[s]", "R 3.6E2"},
      {"2^3[min]Conv[s]", "R 4.8E2"},
      {"3[min]", "E 2"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(eval(c.text).value, c.value) << c.text;
  // An exact fraction with a prefix becomes a decimal first.
  g_setup_record[98] = 1;
  EXPECT_EQ(eval("(1frac3)kilo", kExprAnyKind, 0, true).value, "R 3.33333333333333E2");
  g_setup_record[98] = 0;
}

TEST_F(ExprTest, AClosingBracketWithoutOpenerIsError2) {
  EXPECT_EQ(eval("2)").value, "E 2");
  // Inside a call the ')' is left to the call's worker: the evaluation ends there.
  expr_state_init(&state);
  const Token pol = {0x80, 0, 0};
  ASSERT_TRUE(expr_push_operator(&state, &pol));
  std::vector<uint8_t> tokens = {'2', 0x89, '3', ')', 0};
  TokCursor cursor = tok_cursor_own(tokens.data());
  Token token = {1, 0, 0};
  tok_next(&cursor, &token);
  TupleValue v = {};
  EXPECT_EQ(expr_eval_core(&cursor, &token, &v, &state, kExprAnyKind), 1);
  EXPECT_EQ(token.lead, ')');
  EXPECT_EQ(expr_value_text(&v), "R 5E0");
}

// Templates of 2-D input: structure bytes act as hidden brackets.
TEST_F(ExprTest, TwoDimensionalTemplates) {
  struct Case {
    std::vector<uint8_t> tokens;
    const char* value;
  } cases[] = {
      {{0xBB, 0x1D, 0x1A, '1', 0x1B, 0x1A, '3', 0x1B, 0x1E}, "R 3.33333333333333E-1"},  // fraction
      {{0x7F, 0x5F, 0x1F, 0x1D, 0x1A, '2', 0x1B, 0x1A, '1', 0x1B, 0x1A, '3', 0x1B, 0x1E},
       "R 2.33333333333333E0"},                                            // mixed fraction
      {{0xB8, 0x1D, 0x1A, '3', 0x1B, 0x1A, '8', 0x1B, 0x1E}, "R 2E0"},     // cube root of 8
      {{0x86, 0x1D, '9', 0x1E}, "R 3E0"},                                  // square root
      {{'2', 0xA8, 0x1A, '3', 0x1B}, "R 8E0"},                             // power
      {{'2', 0xA8, 0x1A, '3', 0x1B, 0xAB}, "R 4.032E4"},                   // a postfix applies to the whole power
      {{'2', 0xA8, 0x1A, '3'}, "E 2"},                                     // unclosed box
      {{'2', 0xBB, 0x1D, 0x1A, '1', 0x1B, 0x1A, '3', 0x1B, 0x1E}, "E 2"},  // needs its implied brackets
  };
  for (const Case& c : cases)
    EXPECT_EQ(eval_tokens(c.tokens).value, c.value) << expr_hex(c.tokens.data(), c.tokens.size());
}

// The evaluator core: precedence, implicit multiplication, brackets,
// stack limits, breaks and derivative tuples.
#include "tests/expr/expr_fixture.h"

TEST_F(ExprTest, OperatorsBindByTheirPriorities) {
  // Values read "R" for a real, "C" for a complex result and "E" with an error code. In "(-)2^2"
  // the power comes first, so the answer is -(2^2) = -4. "1/3*3" runs left to right to 1; with the
  // product first it would be 1/9.
  const TextCase cases[] = {
      {"2+3*4", "R 1.4E1"},
      {"2^3^2", "R 6.4E1"},  // equal priorities reduce left to right
      {"(-)2^2", "R -4E0"},
      {"(2+3", "R 5E0"},  // a missing ')' at the end is accepted
      {"1/3*3", "R 1E0"},
      {"2-(-)3", "R 5E0"},
      {"1frac2^2", "R 2.5E-1"},  // ^ after a fraction bar raises the denominator first
      {"2frac1frac3", "R 2.33333333333333E0"},
      {"(-)2frac1frac3", "R -2.33333333333333E0"},
      {"1frac2frac3frac4", "E 2"},  // a fourth part
      {"sin ", "E 2"},              // an expression ending right after a prefix function
      {"2)", "E 2"},
      {"5+", "E 2"},
      {"2(-)3", "E 2"},
      {"--2", "R 2E0"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(eval(c.text).value, c.value) << c.text;
  EXPECT_EQ(eval_tokens({0x89, 0x89, 0x89, '2'}).value, "R 2E0");  // leading '+' are dropped
}

TEST_F(ExprTest, ImplicitMultiplicationBindsTighterBeforeVariables) {
  // With X = 3 the two readings are sin 6 and 3 * sin 2. At X = 0 both would be 0 and the
  // EXPECT_NE below would fail, so the letter needs a nonzero value.
  set_letter('X', 3);
  // sin 2X multiplies first; sin 2(X) applies sin to 2 first.
  EXPECT_EQ(eval("sin 2X").value, eval("sin (2*X)").value);
  EXPECT_EQ(eval("sin 2(X)").value, eval("(sin 2)*X").value);
  EXPECT_NE(eval("sin 2X").value, eval("sin 2(X)").value);
  EXPECT_EQ(eval("2pi").value, eval("2*pi").value);
  EXPECT_EQ(eval("X(-)2").value, "E 2");  // negation after an operand is no multiplication
}

TEST_F(ExprTest, StackLimits) {
  // An unclosed "1+(" leaves one value and two operators waiting. Ten of them plus the last 1 make
  // eleven values and pass; the eleventh group makes twelve and gives 7. It has stacked 22
  // operators by then, fewer than the 26 brackets accepted below, so it is the values that run
  // out.
  std::string open10, open11, complex5, complex6, paren26;
  for (int i = 0; i < 10; ++i) open10 += "1+(";
  open11 = open10 + "1+(";
  for (int i = 0; i < 5; ++i) complex5 += "Imaginary+(";
  complex6 = complex5 + "Imaginary+(";
  for (int i = 0; i < 26; ++i) paren26 += "(";
  const std::pair<std::string, const char*> cases[] = {
      {open10 + "1", "R 1.1E1"},     {open11 + "1", "E 7"},
      {complex5 + "1", "C 1E0 5E0"}, {complex6 + "1", "E 7"},  // a complex value counts twice
      {paren26 + "1", "R 1E0"},      {"(" + paren26 + "1", "E 7"},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(eval(text).value, value) << text;
}

TEST_F(ExprTest, AFailureRestoresTheStackCounts) {
  std::vector<uint8_t> tokens;
  // The text stops after a '+', so the missing operand is noticed while operators and values of
  // this evaluation are still stacked.
  ASSERT_TRUE(expr_line_tokens("1+(2*(3+", false, &tokens));
  expr_state_init(&state);
  // These entries are not the core's to pop. It has to work above them and, on failure, cut both
  // counts back to what they were on entry, not to zero.
  state.op_count = 2;  // a caller's operators and values below
  state.ops[0] = '(';
  state.ops[1] = 0x89;
  state.value_count = 1;
  TokCursor cursor = tok_cursor_own(tokens.data());
  Token token = {1, 0, 0};
  // The core expects the first token to be read already, so tok_next runs before the call, as in
  // the fixture's eval_tokens.
  tok_next(&cursor, &token);
  TupleValue v = {};
  EXPECT_EQ(expr_eval_core(&cursor, &token, &v, &state, 0x000F0001), 0);
  EXPECT_EQ(state.op_count, 2);
  EXPECT_EQ(state.value_count, 1);
  // The capacity is checked with the counts, because a caller going on with this state would
  // otherwise meet a different limit.
  EXPECT_EQ(state.op_capacity, kOperatorCapacity);
}

TEST_F(ExprTest, ABreakRequestedBeforehandIsError1) {
  // SetUp has armed the breaks, so the request alone is enough to stop the evaluation.
  g_break_request = 1;
  const ExprRun run = eval_tokens({'2', 0x89, '3'});
  EXPECT_EQ(run.ret, 0);
  EXPECT_EQ(run.value, "E 1");
  // The state is a fixture member and can still be inspected after eval_tokens returns; the '+'
  // must not stay stacked.
  EXPECT_EQ(state.op_count, 0);
  g_breaks_armed = 0;  // not armed: the request is not seen
  EXPECT_EQ(eval_tokens({'2', 0x89, '3'}).value, "R 5E0");
}

TEST_F(ExprTest, ContextMarkers) {
  // A marker stops the unwinding; a 0x8D context may not nest without SETUP 74 bit 6.
  EXPECT_EQ(eval("2+3", 0x000F0004).value, "R 5E0");
  expr_state_init(&state);
  const Token integral = {0x8D, 0, 0};
  // The pushed 0x8D stands for an outer context that is still open when the core is called again
  // on the same state.
  ASSERT_TRUE(expr_push_operator(&state, &integral));
  std::vector<uint8_t> tokens = {'2', 0};
  TokCursor cursor = tok_cursor_own(tokens.data());
  Token token = {1, 0, 0};
  tok_next(&cursor, &token);
  TupleValue v = {};
  EXPECT_EQ(expr_eval_core(&cursor, &token, &v, &state, 0x000F0004), 0);
  // Byte 1 of an error value holds the code that the text form shows as "E 2".
  EXPECT_EQ(v.b[1], 2);
  g_setup_record[74] = 0x40;
  // Cursor and token were used up by the refused call and are set up anew. The state is not, so
  // the 0x8D marker must have survived that failure for this call to test nesting at all.
  cursor = tok_cursor_own(tokens.data());
  token = {1, 0, 0};
  tok_next(&cursor, &token);
  EXPECT_EQ(expr_eval_core(&cursor, &token, &v, &state, 0x000F0004), 1);
  g_setup_record[74] = 0;
}

TEST_F(ExprTest, SixthPolContextIsError7) {
  expr_state_init(&state);
  const Token pol = {0x80, 0, 0};
  // Five 0x80 markers count as five open contexts; the core call below, made with flags
  // 0x000F1000, is the sixth.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(expr_push_operator(&state, &pol));
  std::vector<uint8_t> tokens = {'2', 0};
  TokCursor cursor = tok_cursor_own(tokens.data());
  Token token = {1, 0, 0};
  tok_next(&cursor, &token);
  TupleValue v = {};
  EXPECT_EQ(expr_eval_core(&cursor, &token, &v, &state, 0x000F1000), 0);
  EXPECT_EQ(v.b[1], 7);
}

// Derivative tuples: components value, first and second derivative in X.
TEST_F(ExprTest, DerivativeTuplesCarryTheDerivativesOfX) {
  // At X = 2, 3X^2 gives 12, its first derivative 6X gives 12 and its second gives 6. (X+1)^2
  // gives 9, 2(X+1) = 6 and 2.
  set_letter('X', 2);
  struct Case {
    const char* text;
    uint8_t count;
    const char* parts[3];
  } cases[] = {
      {"3X^2", 2, {"1.2E1", "1.2E1", "6E0"}},         {"3X^2", 1, {"1.2E1", "1.2E1", nullptr}},
      {"Xkilo", 1, {"2E3", "1E3", nullptr}},  // a prefix scales the derivative too
      {"X+pi", 2, {"5.1415926535898E0", "1E0", "0"}}, {"(X+1)^2", 2, {"9E0", "6E0", "2E0"}},
  };
  for (const Case& c : cases) {
    const ExprRun run = eval(c.text, kExprAnyKind, c.count);
    // A failed run holds an error instead of parts, so the case must stop here before the parts
    // are read.
    ASSERT_EQ(run.ret, 1) << c.text << " " << run.value;
    EXPECT_EQ(run.raw.b[kTupleCountByte], c.count) << c.text;
    // The count is the highest derivative asked for, so a tuple has count + 1 parts of 12 bytes;
    // the nullptr entries are not reached.
    for (int i = 0; i <= c.count; ++i) {
      TupleValue part = {};
      // Copying a part to the front of an empty tuple lets expr_value_text read it as an ordinary
      // single value.
      std::memcpy(part.b, run.raw.b + 12 * i, 12);
      EXPECT_EQ(expr_value_text(&part), std::string("R ") + c.parts[i]) << c.text << " part " << i;
    }
  }
  EXPECT_EQ(eval("Imaginary", kExprAnyKind, 1).value, "E 67");
  // The second derivative is the highest order; a count of 3 is refused with 2.
  EXPECT_EQ(eval("2", kExprAnyKind, 3).value, "E 2");
}

// The step-10 refusal tree: every kind of value against the accepted kinds.
TEST(ExprResultKind, RefusalsByKindAndFlags) {
  // Just the header bytes are filled in and no list or matrix has elements behind it, so the check
  // has to decide from the header alone. Bit 0x80 of byte 0 marks complex: 0x20 is a list, 0xA0 a
  // complex list.
  TupleValue real = {}, complex = {}, list = {}, clist = {}, matrix = {}, cmatrix = {};
  real.b[0] = 0x10;
  real.b[1] = 0x01;
  complex = real;
  complex.b[0] |= 0x80;
  list.b[0] = 0x20;
  clist.b[0] = 0xA0;
  matrix.b[0] = 0x30;
  cmatrix.b[0] = 0xB0;
  const uint32_t S = EXPR_KIND_SCALAR, L = EXPR_KIND_LIST, M = EXPR_KIND_MATRIX, C = EXPR_KIND_COMPLEX,
                 X = EXPR_KIND_SYNTAX;
  // The shape is judged before complexity: a complex scalar against L gives 66, and gives 67 once
  // S admits its shape. Complex lists and matrices then get 25 and 90 instead.
  struct Case {
    const TupleValue* value;
    uint32_t flags;
    uint8_t error;
  } cases[] = {
      {&real, S, 0},         {&real, L, 66},    {&real, L | X, 66},  {&real, M, 93},       {&real, L | M, 62},
      {&real, L | M | X, 2}, {&list, L, 0},     {&list, S, 62},      {&list, M, 93},       {&list, S | X, 2},
      {&matrix, M, 0},       {&matrix, L, 66},  {&matrix, L | X, 2}, {&matrix, S, 62},     {&complex, S, 67},
      {&complex, S | C, 0},  {&complex, L, 66}, {&complex, M, 93},   {&complex, 0, 62},    {&clist, L, 25},
      {&clist, L | C, 0},    {&clist, S, 62},   {&cmatrix, M, 90},   {&cmatrix, M | C, 0}, {&cmatrix, L | S, 62},
  };
  for (const Case& c : cases)
    EXPECT_EQ(expr_result_kind_error(c.value, c.flags), c.error)
        << std::hex << int(c.value->b[0]) << " flags " << c.flags;
}

TEST_F(ExprTest, KindChecksOnResults) {
  EXPECT_EQ(eval("2", 0x00020000).value, "E 66");  // list only
  EXPECT_EQ(eval("2", 0x00220000).value, "E 66");  // list only, also with bit 21
  EXPECT_EQ(eval("Imaginary", 0x00010000).value, "E 67");
  // This differs from the line above in bit 19 alone, which admits complex results.
  EXPECT_EQ(eval("Imaginary", 0x00090000).value, "C 0 1E0");
  // The last argument keeps eval from converting the result, so the decimals must come from the
  // core itself.
  EXPECT_EQ(eval("1frac3", 0x00810000, 0, true).value, "R 3.33333333333333E-1");  // bit 23: plain decimals
}

TEST_F(ExprTest, TokensThatAreNoOperands) {
  const std::vector<uint8_t> cases[] = {
      {0xE5, 0x41}, {0xE6, 0x41}, {0xE7, 0x05}, {0x7F, 0x21}, {0x7F, 0xB0}, {0x7F, 0xB1}, {0x7F, 0xB3, 0x7F, 0xB3},
      {0x7F, 0x22}, {0x3A},       {0xF7, 0x06}, {0x94, 0x31}, {0xB4, 0x31},
  };
  // These tokens are given as bytes, so a failing case is reported in hex.
  for (const auto& tokens : cases)
    EXPECT_EQ(eval_tokens(tokens).value, "E 2") << expr_hex(tokens.data(), tokens.size());
}

TEST_F(ExprTest, GraphVariablesAreGated) {
  struct Case {
    uint8_t context;  // SETUP byte 74
    const char* text;
    const char* value;
  } cases[] = {
      {0x01, "Y", "E 2"}, {0x01, "T", "E 2"}, {0x01, "A", "R 0"}, {0x01, "X", "R 0"},
      {0x02, "X", "E 2"}, {0x02, "Y", "R 0"}, {0x08, "T", "R 0"}, {0x00, "Y", "R 0"},
  };
  for (const Case& c : cases) {
    // The letters are zero in the cold memory, so "R 0" means that the variable was admitted. Y,
    // for instance, is refused under 0x01 but read under 0x02 and 0x00.
    g_setup_record[74] = c.context;
    EXPECT_EQ(eval(c.text).value, c.value) << int(c.context) << " " << c.text;
  }
  g_setup_record[74] = 0;
}

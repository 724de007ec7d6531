// The syntax check of kept expression arguments (Solve(, d/dx(, Sigma( ...).
#include "firmware/expr/argcheck/argcheck.h"
#include "tests/expr/expr_fixture.h"

namespace {
struct CheckCase {
  const char* function;  // program text of the function token
  std::string argument;  // the tokens behind it
  unsigned code;
};

std::string nested(int n) { return std::string(n, '(') + "X" + std::string(n, ')'); }
}  // namespace

class ArgCheckTest : public ExprTest {
 protected:
  unsigned check(const std::string& function, const std::vector<uint8_t>& argument, uint16_t* end = nullptr) {
    std::vector<uint8_t> line;
    EXPECT_TRUE(expr_line_tokens(function, false, &line)) << function;
    while (!line.empty() && line.back() == 0) line.pop_back();
    line.insert(line.end(), argument.begin(), argument.end());
    line.push_back(0);
    TokCursor cursor = tok_cursor_own(line.data());
    Token token = {1, 0, 0};
    tok_next(&cursor, &token);
    const unsigned code = expr_check_expr_arg(&token, &cursor);
    if (end) *end = tok_code(&token);
    return code;
  }
  unsigned check(const std::string& function, const std::string& argument) {
    std::vector<uint8_t> tokens;
    EXPECT_TRUE(expr_line_tokens(argument, false, &tokens)) << argument;
    while (!tokens.empty() && tokens.back() == 0) tokens.pop_back();
    return check(function, tokens);
  }
};

TEST_F(ArgCheckTest, ModesLeniencyAndBounds) {
  const CheckCase cases[] = {
      {"Solve(", "X^2=4,X)", 0},
      {"Solve(", ",X)", 2},  // an empty argument
      {"d/dx(", "X^2)", 0},  // lenient: ')' ends the argument
      {"d/dx(", "X^2", 0},
      {"Sigma(", "X^2)", 2},  // not lenient: a ',' must follow
      {"Sigma(", "{1,2}X,X,1,2)", 0},
      {"Seq(", "X{1,2},X,1,2,1)", 0},
      {"Sigma(", "List 1[2,3],X,1,2)", 0},
      {"Sigma(", "List 1[2,3,4],X,1,2)", 2},
      {"Sigma(", "[[1]],X,1,2)", 62},
      {"Sigma(", "List 1[{1}],X,1,2)", 91},
      {"Sigma(", "List 1[List 2],X,1,2)", 91},
      {"Sigma(", "Mean(List 1,List 2,List 3),X,1,2)", 2},
      {"d/dx(", "Mean(List 1,List 2,List 3),X)", 0},  // lenient: accepted at the extra comma
      {"Sigma(", "Mean(List 1),X,1,2)", 0},
      {"Sigma(", nested(25) + ",X,1,2)", 0},
      {"Sigma(", nested(26) + ",X,1,2)", 7},
      {"Integral(", "d/dx(X,1),0,1)", 2},
      {"Solve(", "d/dx(X^2,1)=0,1)", 0},
      {"Integral(", "NormPD(X),0,1)", 0},
      {"Sigma(", "NormPD(X),X,1,2)", 2},  // distributions only in integrands and equations
      {"Sigma(", "(X,X),X,1,2)", 2},      // '(' takes one argument
      {"Sigma(", "logab(2,X),X,1,2)", 0},
      {"Sigma(", "Max({1,Max({2})}),X,1,2)", 2},  // a call inside a list element
      {"Sigma(", "(X,X,1,2)", 2},
      {"Solve(", "Augment(X),X)", 2},
  };
  for (const CheckCase& c : cases) EXPECT_EQ(check(c.function, c.argument), c.code) << c.function << c.argument;
}

TEST_F(ArgCheckTest, Templates) {
  // The list template in any argument; a derivative template outside Solve(.
  EXPECT_EQ(check("Sigma(", std::vector<uint8_t>{0x7F, 0x5C, 0x84, '1', 0x94, ',', 'X'}), 62u);
  EXPECT_EQ(check("Sigma(", std::vector<uint8_t>{0x7F, 0x26, 0x1A, 'X', ',', 'X'}), 2u);
  EXPECT_EQ(check("Solve(", std::vector<uint8_t>{0x7F, 0x29, 0x1A, 'X', ',', 'X'}), 2u);
  // Other templates are walked as the 2-D conversion reads them: a fraction,
  // a root inside one and a power pass; a fraction whose box holds a divider
  // or a stray ')' is damaged.
  const std::pair<std::vector<uint8_t>, unsigned> walked[] = {
      {{0xBB, 0x1D, 0x1A, 'X', 0x1B, 0x1A, '2', 0x1B, 0x1E, ',', 'X'}, 0},
      {{0xBB, 0x1D, 0x1A, 0x86, 0x1D, 0x1A, 'X', 0x1B, 0x1E, 0x1B, 0x1A, '2', 0x1B, 0x1E, ',', 'X'}, 0},
      {{'2', 'X', 0xA8, 0x1A, '2', 0x1B, 0x89, '1', ',', 'X'}, 0},
      {{0xBB, 0x1D, 0x1A, 'X', 0x1C, '2', 0x1B, 0x1E, ',', 'X'}, 2},
      {{0xBB, 0x1D, 0x1A, 'X', ')', 0x1B, 0x1A, '2', 0x1B, 0x1E, ',', 'X'}, 2},
      {{0xBB, 0x1D, 0x1A, 'X', 0x1B, 0x1A, '2', 0x1E, ',', 'X'}, 2},
  };
  for (const auto& [argument, code] : walked) EXPECT_EQ(check("Sigma(", argument), code) << argument.size();
  Token t = {0x7F, 0x26, 0};
  const uint8_t box[] = {0x1A, 0}, paren[] = {'(', 0};
  TokCursor at_box = tok_cursor_own(box), at_paren = tok_cursor_own(paren);
  EXPECT_TRUE(mathio_is_template_at(&t, &at_box));
  EXPECT_FALSE(mathio_is_template_at(&t, &at_paren));
  t = {0x7F, 0x5F, 0};
  EXPECT_TRUE(mathio_is_template_at(&t, &at_paren));
}

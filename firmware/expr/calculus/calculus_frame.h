#pragma once
// What the operand workers share that take an expression as their first
// argument and hand it to a calculation routine (d/dx(, d^2/dx^2(, the
// integral, FMin(, FMax(, Seq(, Sigma(, Solve(, SolveN(): the expression's
// position, the argument reads, the answer and the closer after it, and X
// put back after the routine stored its trial values there.
#include <cstdint>

#include "firmware/calc/calc_expr.h"
#include "firmware/expr/core/expr_core.h"
#include "firmware/expr/operand/operand_answer.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

constexpr uint8_t kTokLetterX = 0x58;
constexpr uint8_t kTokBoxOpen = 0x1A, kTokBoxClose = 0x1B, kTokBoxNext = 0x1C;
// Argument flags: a scalar; a real with exact forms turned into decimals.
constexpr uint32_t kArgScalar = EXPR_ARG_CONTEXT | EXPR_KIND_SCALAR;
constexpr uint32_t kArgPlainReal = kArgScalar | EXPR_KIND_PLAIN;

// The expression of a template starts behind the box opener at the cursor.
inline TokCursor calculus_box_start(const TokCursor* cursor) {
  return TokCursor{cursor->at + 1, cursor->start, cursor->end};
}
// A two-dimensional template opens right behind the function token (never in Base-N).
bool calculus_template_follows(const TokCursor* cursor);
// Steps over the separator in the record and evaluates the next argument on
// the caller's state: 1, or 0 with the error in out.
int calculus_next_arg(TokCursor* cursor, Token* token, ParserState* state, uint32_t flags, CalcValue* out);
// The expression that starts at `start` (behind the function token or box
// opener), its first token read, for the calculation routines.
CalcExpr calculus_expr_at(TokCursor start, ParserState* state);
// After the arguments: a closing ')' or box closer is read past; any other
// token stays in the record for the core.
void calculus_close(TokCursor* cursor, Token* token);
// The variable tokens of Seq(, Sigma( and SolveN(: A-Z, X, r and theta.
bool calculus_is_variable(const Token* token);

// X as it was on entry is put back on every way out, unless it was an error value.
class SavedLetterX {
 public:
  SavedLetterX();
  ~SavedLetterX();
  SavedLetterX(const SavedLetterX&) = delete;
  SavedLetterX& operator=(const SavedLetterX&) = delete;

 private:
  uint8_t saved_[24];
};

// The syntax check of a template's expression box: kind 0 the derivatives,
// 1 the integral (anything else 2). The record holds the function token and
// the cursor stands on the box opener, which is stepped over; 0 when
// the expression is well formed and followed by ',', an expression end or
// (derivatives only) ')', else the error code.
int expr_check_template_expr(TokCursor* cursor, Token* token, int kind);

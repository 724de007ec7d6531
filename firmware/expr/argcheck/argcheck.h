#pragma once
// The syntax check of an expression argument that a function keeps and
// evaluates later many times (d/dx(, Integral(, Solve(, Sigma(, Seq( ...):
// it walks the tokens without evaluating them, so a malformed integrand is
// refused at once. Results are 0 or an error code: 2 Syntax, 7 Stack
// (nesting deeper than 26), 62 a list or matrix template or a matrix
// literal, 91 a list, matrix or index inside an index.
#include <cstdint>

#include "firmware/expr/token/token.h"

enum ArgCheckMode : int {
  ARGCHECK_GENERAL = 0,    // any expression
  ARGCHECK_EQUATION = 1,   // the equation of Solve(
  ARGCHECK_INTEGRAND = 2,  // the integrand of Integral(
  ARGCHECK_INDEX = 3,      // an index inside square brackets
};
constexpr int kArgCheckMaxDepth = 26;

// The first argument after the function token (the cursor behind it): the
// mode and leniency follow from the function. 0 when the argument is well
// formed and ended by ',' (lenient d/dx( and d^2/dx^2( also by ')' or an
// expression end). The record and cursor stand at the token that ended it.
uint8_t expr_check_expr_arg(Token* token, TokCursor* cursor);
// Checks one argument from the token in the record; leaves the record at
// the token that ended it (',', ')', an expression end or a closer of the
// enclosing construct). `depth` is shared by the whole walk.
uint8_t expr_parse_call_args(Token* token, TokCursor* cursor, int mode, int lenient, int in_call, int* depth);
// The token opens a two-dimensional template in the token string.
bool mathio_is_template_at(const Token* token, const TokCursor* cursor);
// The function references f1-f6, fn and GraphY, Graphr, GraphXt, GraphYt, GraphX.
bool tok_is_func_ref(const Token* token);

// Reads a two-dimensional form (a template whose head the token holds, the
// cursor behind it) whole, as one operand: 1 with the token record on the
// token after it and *elements the element count of the list parts inside
// its boxes (0 none, -1 when two of them disagree); 0 when it is malformed.
// Stored lists count with their current dimension.
int expr_scan_2d_form(TokCursor* cursor, Token* token, int32_t* elements);

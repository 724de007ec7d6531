// List->Mat(, Mat->List( and Augment(: lists as matrix columns, a matrix
// column as a list, and two lists or two matrices joined.
#include <cstring>

#include "firmware/calc/mat_builders.h"
#include "firmware/expr/lists/element_block.h"
#include "firmware/expr/lists/list_operands.h"
#include "firmware/expr/matrices/matrix_items.h"
#include "firmware/expr/matrices/matrix_operands.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "registry/error_codes.h"

namespace {
// ')' consumed, or the expression ends: 1; anything else 0.
int close_call(TokCursor* cursor, Token* token) {
  if (token->lead == ')') {
    tok_next(cursor, token);
    return 1;
  }
  return tok_is_expr_end(token) ? 1 : 0;
}

// The result (or its error) into the value; the temporaries are released.
int finish(TupleValue* value, CalcValue* result, CalcValue* a, CalcValue* b) {
  // Both temporaries are released before the result is looked at, so the result must own its block
  // and not borrow from a or b. Callers holding fewer than two temporaries pass a zeroed value.
  val_free_temp(a);
  val_free_temp(b);
  if (val_is_error(result->b)) return expr_operand_fail(value, result);
  return expr_operand_answer(value, result);
}

bool is_list_or_matrix(const CalcValue* v) { return val_is_aggregate(v) && !val_is_error(v->b); }
}  // namespace

// Copies element by element into a fresh block, so the operands stay untouched and expr_augment
// can release them afterwards through finish.
int list_augment(const CalcValue* first, const CalcValue* second, CalcValue* out) {
  const uint32_t n1 = val_count(first), n2 = val_count(second);
  std::memset(out->b, 0, sizeof out->b);
  // The sum is tested before anything is allocated: 500 and 500 elements are refused, 500 and 499
  // just fit. The bound also keeps the uint16_t cast below lossless.
  if (n1 + n2 > kMaxElements) return val_set_error(out->b, ERR_IMPROPER_NUMBER_OF_ELEMENTS), 0;
  ElementBlock block;
  if (const uint8_t code = eblock_alloc(&block, n1 + n2)) return val_set_error(out->b, code), 0;
  for (uint32_t i = 0; i < n1 + n2; ++i) {
    CalcValue e = {};
    // List elements count from 1, block slots from 0. With n1 = 3, i = 2 reads element 3 of the
    // first list and i = 3 reads element 1 of the second.
    val_list_get_element(i < n1 ? first : second, i < n1 ? i + 1 : i - n1 + 1, &e);
    if (const uint8_t code = eblock_put(&block, i, &e)) return val_set_error(out->b, code), 0;
  }
  eblock_give(&block, out, kValListKind, static_cast<uint16_t>(n1 + n2), 1);
  return 1;
}

namespace {
// A list number counts as bare only when one of these follows it; in 1+{2,3} the '+' sends the
// whole argument to evaluation.
bool ends_argument(const Token* token) { return token->lead == ',' || token->lead == ')' || tok_is_expr_end(token); }

// One argument of List->Mat( (the token before it is current), always a
// list value of the caller's to free. A bare list number standing alone
// (1, A, Ans, a list name) names a stored list, copied so that evaluating
// the later arguments cannot move it; anything else is evaluated and must
// give a list: else 66, or what the bare reading of it gave (List->Mat(27) 16).
int list_to_mat_argument(CalcValue* out, TokCursor* cursor, Token* token, ParserState* state) {
  tok_next(cursor, token);
  *out = {};
  if (tok_is_expr_end(token)) return val_set_error(out->b, ERR_SYNTAX), 0;
  uint8_t refused = ERR_MUST_BE_LIST;
  if (!tok_is_list_ref(token) && token->lead != '{' && !tok_is(token, 0x7F5C)) {
    // The bare reading consumes tokens, so cursor and token are saved together and must be
    // restored together before the argument is evaluated from its start.
    const TokCursor at = *cursor;
    const Token first = *token;
    const int n = expr_fetch_list_operand(cursor, token, 0, nullptr, 1);
    if (n >= 0 && ends_argument(token))
      return expr_find_list(static_cast<uint8_t>(n), out) && eblock_copy_into_work(out) ? 1 : 0;
    // A syntax refusal leaves 66 in place; any other code replaces it. Either is reported only
    // when the evaluation below succeeds with something other than a list.
    if (n < 0 && n != -ERR_SYNTAX) refused = static_cast<uint8_t>(-n);
    *cursor = at;
    *token = first;
  }
  if (!expr_eval_call_arg(cursor, token, state, kExprAnyKind, out)) return 0;
  if (val_kind(out->b) == ValKind::List) return 1;
  // Released first, because the error overwrites the value that refers to the block.
  val_free_temp(out);
  return val_set_error(out->b, refused), 0;
}
}  // namespace

// Column by column; every further list goes through the builder, which
// makes its own checks in its own order (the size before the count).
int expr_list_to_mat(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  CalcValue first = {}, matrix = {}, none = {};
  if (!list_to_mat_argument(&first, cursor, token, state)) return expr_operand_fail(value, &first);
  if (token->lead != ',') {
    if (!close_call(cursor, token)) return val_free_temp(&first), expr_operand_error(value, ERR_SYNTAX);
    mat_from_list(&matrix, &first);
    return finish(value, &matrix, &first, &none);
  }
  bool started = false;
  while (token->lead == ',') {
    CalcValue next = {}, joined = {};
    if (!list_to_mat_argument(&next, cursor, token, state)) {
      val_free_temp(&first);
      val_free_temp(&matrix);
      return expr_operand_fail(value, &next);
    }
    // With three lists the first pass joins lists 1 and 2, and the second appends list 3 to that
    // matrix.
    if (!started)
      mat_from_two_lists(&joined, &first, &next);
    else
      mat_append_list_column(&matrix, &next, &joined);
    val_free_temp(&next);
    // The old matrix can go only after the builder has read it; on the first pass it is still
    // zeroed. The plain copy then hands the block of joined to matrix, so joined must not be freed
    // as well.
    val_free_temp(&matrix);
    matrix = joined;
    started = true;
    // Stops at the first refusal, so later arguments are not evaluated.
    if (val_is_error(matrix.b)) return finish(value, &matrix, &first, &none);
  }
  if (!close_call(cursor, token)) {
    // The matrix is released before the error replaces it; finish then releases the first list and
    // reports the error.
    val_free_temp(&matrix);
    val_set_error(matrix.b, ERR_SYNTAX);
  }
  return finish(value, &matrix, &first, &none);
}

int expr_mat_to_list(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  tok_next(cursor, token);
  CalcValue m = {}, none = {};
  if (token->lead == '[' || tok_is(token, 0x7F5D)) {
    TupleValue literal = {};
    if (!expr_matrix_literal(&literal, cursor, token, state)) return expr_operand_fail(value, tuple_calc(&literal));
    m = *tuple_calc(&literal);
  } else {
    // The 0x7F40 token is optional: a letter alone names the matrix too.
    if (tok_is(token, 0x7F40)) tok_next(cursor, token);
    const int code = mat_code_of(token);
    // 0 is a valid code (token 0xC0), so only negative codes are refused.
    if (code < 0) return expr_operand_error(value, ERR_MUST_BE_MATRIX);
    if (!expr_fetch_matrix(token->lead, static_cast<uint8_t>(code), &m)) return expr_operand_fail(value, &m);
    tok_next(cursor, token);
  }
  CalcValue result = {};
  if (token->lead != ',') {
    val_set_error(result.b, ERR_SYNTAX);
    return finish(value, &result, &m, &none);
  }
  tok_next(cursor, token);
  if (!expr_eval_call_arg(cursor, token, state, EXPR_KIND_SCALAR, &result)) return finish(value, &result, &m, &none);
  TupleValue k = {};
  std::memcpy(k.b, result.b, sizeof result.b);
  uint16_t column = 0;
  if (!close_call(cursor, token)) {
    // The ending is checked before the column number, so a malformed call gives a syntax error
    // even when its column is out of range too.
    val_set_error(result.b, ERR_SYNTAX);
  } else if (!expr_eval_int_arg(&k, kMaxElements, &column)) {
    val_set_error(result.b, k.b[1]);
  } else if (column > val_cols(&m)) {
    val_set_error(result.b, ERR_OUT_OF_DOMAIN);
  } else {
    ElementBlock block;
    const uint32_t rows = val_rows(&m);
    uint8_t code = eblock_alloc(&block, rows);
    // Rows count from 1, block slots from 0: column 2 of a 3x2 matrix puts (1,2), (2,2), (3,2)
    // into slots 0 to 2. The first error code ends the loop.
    for (uint32_t r = 1; !code && r <= rows; ++r) {
      CalcValue e = {};
      val_matrix_get_element(&m, r, column, &e);
      code = eblock_put(&block, r - 1, &e);
    }
    if (code)
      val_set_error(result.b, code);
    else
      eblock_give(&block, &result, kValListKind, static_cast<uint16_t>(rows), 1);
  }
  return finish(value, &result, &m, &none);
}

int expr_augment(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  tok_next(cursor, token);
  CalcValue a = {}, b = {}, result = {};
  if (!expr_eval_call_arg(cursor, token, state, kExprAnyKind, &a)) return expr_operand_fail(value, &a);
  if (!is_list_or_matrix(&a)) {
    val_set_error(result.b, ERR_INVALID_TYPE);
    return finish(value, &result, &a, &b);
  }
  if (token->lead != ',') {
    val_set_error(result.b, ERR_SYNTAX);
    return finish(value, &result, &a, &b);
  }
  tok_next(cursor, token);
  if (!expr_eval_call_arg(cursor, token, state, kExprAnyKind, &b)) {
    val_free_temp(&a);
    return expr_operand_fail(value, &b);
  }
  if (token->lead == ')') tok_next(cursor, token);
  const ValKind ka = val_kind(a.b), kb = val_kind(b.b);
  // The first operand has already passed this check, so with equal kinds that are not matrices
  // both are lists.
  if (!is_list_or_matrix(&b) || ka != kb)
    val_set_error(result.b, ERR_INVALID_TYPE);
  else if (ka == ValKind::Matrix)
    mat_augment(&result, &a, &b);
  else
    list_augment(&a, &b, &result);
  return finish(value, &result, &a, &b);
}

// Stored matrices and vectors as operands: Mat A, Mat Ans, Vct A and the
// element forms Mat A[r,c] and Vct A[r,c].
#include <cstring>

#include "firmware/expr/lists/element_block.h"
#include "firmware/expr/lists/list_operands.h"
#include "firmware/expr/matrices/matrix_items.h"
#include "firmware/expr/matrices/matrix_operands.h"
#include "firmware/number/typed/typed_block.h"
#include "host/core/host_settings.h"
#include "registry/error_codes.h"

namespace {
constexpr uint32_t kExamRunning = 1;

// Entered with '[' as the current token. The matrix is fetched only after both indices are
// evaluated, so no reference into main memory is held while they run.
int element_access(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state, uint8_t lead, uint8_t code,
                   int is_matrix) {
  tok_next(cursor, token);
  CalcValue failed = {};
  uint16_t row = 0, col = 0;
  // Despite its name, failed also receives the index value on success; it holds an error only when
  // 0 comes back.
  if (!expr_eval_element(cursor, token, state, false, &failed)) return expr_operand_fail(value, &failed);
  if (token->lead != ',') return expr_operand_error(value, ERR_SYNTAX);
  TupleValue k = {};
  std::memcpy(k.b, failed.b, sizeof failed.b);
  if (!expr_eval_int_arg(&k, kMaxElements, &row)) return expr_operand_error(value, k.b[1]);
  tok_next(cursor, token);
  if (!expr_eval_element(cursor, token, state, false, &failed)) return expr_operand_fail(value, &failed);
  // The ']' may be left out at the end of the expression: Mat A[1,2 is accepted.
  if (token->lead == ']')
    tok_next(cursor, token);
  else if (!tok_is_expr_end(token))
    return expr_operand_error(value, ERR_SYNTAX);
  std::memcpy(k.b, failed.b, sizeof failed.b);
  if (!expr_eval_int_arg(&k, kMaxElements, &col)) return expr_operand_error(value, k.b[1]);
  CalcValue m = {}, e = {};
  if (!expr_fetch_matrix_or_vector(lead, code, is_matrix, &m)) return expr_operand_fail(value, &m);
  if (!val_matrix_get_element(&m, row, col, &e)) return expr_operand_error(value, ERR_OUT_OF_DOMAIN);
  return expr_operand_answer(value, &e);
}

int stored(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state, int is_matrix) {
  tok_next(cursor, token);
  const int code = mat_code_of(token);
  if (code < 0) return expr_operand_error(value, ERR_SYNTAX);
  // Kept before moving on, since the fetch still needs the letter's token byte.
  const uint8_t lead = token->lead;
  tok_next(cursor, token);
  // A second '[' right after the first opens a matrix literal, not an index, so the stored matrix
  // is then returned whole and the literal stays as the next token.
  if (token->lead == '[' && cursor->at[0] != '[')
    return element_access(value, cursor, token, state, lead, static_cast<uint8_t>(code), is_matrix);
  CalcValue m = {};
  if (!expr_fetch_matrix_or_vector(lead, static_cast<uint8_t>(code), is_matrix, &m))
    return expr_operand_fail(value, &m);
  // The fetched value points at main memory; the copy gives the result a work block of its own.
  if (!eblock_copy_into_work(&m)) return expr_operand_fail(value, &m);
  return expr_operand_answer(value, &m);
}
}  // namespace

int mat_code_of(const Token* token) {
  if (token->lead >= 'A' && token->lead <= 'Z') return token->lead - 'A' + 1;
  // 0x90 gives 24, the same code as the letter X.
  if (token->lead == 0x90) return 'X' - 'A' + 1;
  if (token->lead == 0xC0) return 0;
  return -1;
}

int val_matrix_get_element(const CalcValue* matrix, uint32_t row, uint32_t column, CalcValue* out) {
  // Testing for 0 here keeps the unsigned subtractions below from wrapping. out is left untouched
  // on refusal.
  if (row < 1 || column < 1 || row > val_rows(matrix) || column > val_cols(matrix)) return 0;
  const uint8_t* block = val_block(matrix);
  if (!block) return 0;
  // Elements lie row by row: in a matrix of 3 columns, (2,3) is index 1 * 3 + 2 = 5.
  val_elem_get(matrix, block, (row - 1) * val_cols(matrix) + (column - 1), out);
  return 1;
}

void val_make_matrix_ref(CalcValue* value, int parts, uint16_t rows, uint16_t columns, uint32_t handle) {
  val_set_ref(value, kValMatrixKind, rows, columns, handle, parts != 1);
}

int expr_matrix_operand(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  return stored(value, cursor, token, state, 1);
}

int expr_vector_operand(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  // Refused before any token is read; the matrix operand has no such check.
  if (host_exam_state.load() == kExamRunning) return expr_operand_error(value, ERR_EXAM_MODE);
  return stored(value, cursor, token, state, 0);
}

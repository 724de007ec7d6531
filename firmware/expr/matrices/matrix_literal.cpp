// Matrix literals [[a,b][c,d]] and the two-dimensional matrix template:
// one walk counts rows and columns, a second evaluates into a block of
// that size.
#include <cstring>

#include "firmware/expr/lists/element_block.h"
#include "firmware/expr/lists/list_operands.h"
#include "firmware/expr/matrices/matrix_operands.h"
#include "registry/error_codes.h"

namespace {
struct MatrixForm {
  bool brackets;  // '[' rows ']' with ','; else 0xA4 rows 0xB4 with 0x1C
  bool opens_row(const Token* t) const { return t->lead == (brackets ? 0x5B : 0xA4); }
  bool closes(const Token* t) const { return t->lead == (brackets ? 0x5D : 0xB4); }
  bool separates(const Token* t) const {
    return (brackets && t->lead == ',') || (t->lead == 0x1C && tok_is_expr_end(t));
  }
};

struct Shape {
  uint32_t rows = 0, cols = 0;
};

// One pass over the rows from the first row opener. Without a block it
// counts into shape; with one it evaluates into it and checks that the
// rows and columns are those counted. 0, or an error code.
uint8_t walk(const MatrixForm& form, TokCursor* cursor, Token* token, ParserState* state, ElementBlock* block,
             Shape* shape, CalcValue* failed) {
  const Shape counted = *shape;
  uint32_t rows = 0, cols = 0;
  for (;;) {
    if (!form.opens_row(token)) return ERR_SYNTAX;
    tok_next(cursor, token);
    uint32_t c = 0;
    for (;;) {
      if (block) {
        if (rows >= counted.rows || c >= counted.cols) return ERR_SYNTAX;
        if (!expr_eval_element(cursor, token, state, true, failed)) return failed->b[1];
        if (const uint8_t code = eblock_put(block, rows * counted.cols + c, failed)) return code;
      } else {
        expr_skip_element(cursor, token);
      }
      if (++c > kMaxElements) return ERR_IMPROPER_NUMBER_OF_ELEMENTS;
      if (form.separates(token)) {
        tok_next(cursor, token);
        continue;
      }
      if (form.closes(token))
        tok_next(cursor, token);
      else if (!tok_is_expr_end(token))
        return ERR_SYNTAX;
      break;
    }
    if (rows == 0)
      cols = c;
    else if (c != cols)
      return ERR_INVALID_LIST_MATRIX_VECTOR;
    if (++rows > kMaxElements) return ERR_IMPROPER_NUMBER_OF_ELEMENTS;
    if (form.opens_row(token)) continue;
    if (form.closes(token))
      tok_next(cursor, token);
    else if (!tok_is_expr_end(token))
      return ERR_SYNTAX;
    break;
  }
  if (block && (rows != counted.rows || cols != counted.cols)) return ERR_SYNTAX;
  shape->rows = rows;
  shape->cols = cols;
  return 0;
}
}  // namespace

int expr_matrix_literal(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  const MatrixForm form{!tok_is(token, 0x7F5D)};
  if (!form.brackets) {
    tok_next(cursor, token);
    if (token->lead != 0xA4) return expr_operand_error(value, ERR_SYNTAX);
  }
  tok_next(cursor, token);
  const TokCursor first_cursor = *cursor;
  const Token first_token = *token;
  Shape shape;
  CalcValue failed = {};
  if (const uint8_t code = walk(form, cursor, token, state, nullptr, &shape, &failed))
    return expr_operand_error(value, code);

  ElementBlock block;
  if (const uint8_t code = eblock_alloc(&block, shape.rows * shape.cols)) return expr_operand_error(value, code);
  *cursor = first_cursor;
  *token = first_token;
  if (const uint8_t code = walk(form, cursor, token, state, &block, &shape, &failed)) {
    eblock_free(&block);
    return expr_operand_error(value, code);
  }
  std::memset(value->b, 0, sizeof value->b);
  eblock_give(&block, tuple_calc(value), kValMatrixKind, static_cast<uint16_t>(shape.rows),
              static_cast<uint16_t>(shape.cols));
  return 1;
}

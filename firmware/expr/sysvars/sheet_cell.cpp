// A letter that starts a cell reference in the Spreadsheet's formulas:
// letter, optional '$', a row of one to three digits.
#include <cstring>

#include "firmware/expr/sysvars/sheet_services.h"
#include "firmware/expr/sysvars/sysvar_workers.h"
#include "registry/error_codes.h"

namespace {
bool digit(uint8_t b, uint8_t first) { return b >= first && b <= '9'; }

// Nothing stands before the reference and nothing after it.
bool whole_expression(const Token* after, const ParserState* state) {
  return after->lead == 0 && state->value_count == 0 && state->op_count == 0 && state->ref_depth == 0;
}
}  // namespace

int expr_sheet_cell(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  if (token->lead == 0x90) return expr_worker_fail(value, ERR_SYNTAX);
  // Kept so that a letter without a row can be handed back exactly as it came, for the caller to
  // read as a variable.
  const TokCursor start_cursor = *cursor;
  const Token start_token = *token;
  // Columns count from 1: 'A' (0x41) gives 1.
  const uint16_t column = static_cast<uint16_t>(token->lead - 0x40);
  tok_next(cursor, token);
  if (token->lead == '$') tok_next(cursor, token);
  // The first row digit must be 1 to 9, so A0 also takes this way out and returns -1.
  if (!digit(token->lead, '1')) {
    *cursor = start_cursor;
    *token = start_token;
    return -1;
  }
  uint16_t row = 0;
  // Three digits at most keep the row at 999 or below; a fourth stays in the token for the check
  // below.
  for (int k = 0; k < 3 && digit(token->lead, '0'); ++k) {
    row = static_cast<uint16_t>(row * 10 + token->lead - '0');
    tok_next(cursor, token);
  }
  // The check may rewrite the token to an implicit multiplication, which the caller then finds in
  // the record.
  if (token->lead == ':' || !tok_may_follow_operand(token, cursor)) return expr_worker_fail(value, ERR_SYNTAX);
  std::memset(value->b, 0, sizeof value->b);
  sheet_cell_value(tuple_calc(value), SheetCellRef{static_cast<int16_t>(column), static_cast<int16_t>(row)}, 0);
  if (!val_is_error(value->b)) return 1;
  // This one code survives as the result, with return 1, when the reference is the whole
  // expression; inside a larger one it becomes ERR_SYNTAX_EMPTY_CELL.
  if (value->b[1] != ERR_SYNTAX_NOT_NUMBER) return expr_worker_fail(value, value->b[1]);
  return whole_expression(token, state) ? 1 : expr_worker_fail(value, ERR_SYNTAX_EMPTY_CELL);
}

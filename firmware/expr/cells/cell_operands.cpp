// The Spreadsheet's own operands: the '$' cell reference, the range
// functions CellSum( ... CellMedian( and CellIf(. They exist only while the
// Spreadsheet application runs.
#include <cstring>

#include "firmware/expr/cells/cell_services.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/sysvars/sheet_services.h"
#include "firmware/expr/sysvars/sysvar_workers.h"
#include "firmware/kernel/kern_state.h"
#include "registry/error_codes.h"

namespace {
// Evaluates the operands that read Spreadsheet cells, each giving up with a syntax error when the
// running application's folder is not the Spreadsheet's. A caller arrives with the token already
// on the operand; on success the token is left on the first one not used. Range and CellIf(
// results pass through result_of, which also settles the return value: 1, or 0 with the error in
// value.
constexpr uint8_t kXAlias = 0x90;
constexpr char kSheetFolder[] = "@SSHEET";

bool in_sheet() { return std::strncmp(g_kern_app_folder, kSheetFolder, sizeof g_kern_app_folder) == 0; }  // ascii
bool digit(uint8_t b, uint8_t first) { return b >= first && b <= '9'; }
void skip_dollar(TokCursor* cursor, Token* token) {
  if (token->lead == '$') tok_next(cursor, token);
}

// Column (token on it, 0x90 when allowed) and row, '$' signs read and
// ignored; the token after the row read. False for a syntax fault.
bool read_cell(TokCursor* cursor, Token* token, bool alias_ok, SheetCellRef* cell) {
  // The caller has already dropped a '$' before the column. $B$12 gives column 0x42 - 0x40 = 2,
  // then row 1 and 1 * 10 + 2 = 12.
  const uint8_t c = token->lead;
  if (!((c >= 'A' && c <= 'Z') || (alias_ok && c == kXAlias))) return false;
  // The X,θ,T key's token names column X.
  cell->column = static_cast<int16_t>((c == kXAlias ? 'X' : c) - 0x40);
  tok_next(cursor, token);
  skip_dollar(cursor, token);
  // The first digit must be 1 to 9, so row 0 and leading zeros are refused.
  if (!digit(token->lead, '1')) return false;
  cell->row = 0;
  // At most three digits are taken, which keeps the row within 999; in A1234:B2 the 4 is left over
  // and fails the caller's ':' test.
  for (int k = 0; k < 3 && digit(token->lead, '0'); ++k) {
    cell->row = static_cast<int16_t>(cell->row * 10 + token->lead - '0');
    tok_next(cursor, token);
  }
  return true;
}

int result_of(TupleValue* value, const CalcValue* r) {
  std::memset(value->b, 0, sizeof value->b);
  std::memcpy(value->b, r->b, sizeof r->b);
  return val_is_error(r->b) ? 0 : 1;
}
}  // namespace

int expr_cell_ref(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  if (!in_sheet()) return expr_worker_fail(value, ERR_SYNTAX);
  tok_next(cursor, token);
  if (token->lead < 'A' || token->lead > 'Z') return expr_worker_fail(value, ERR_SYNTAX);
  // From the column on, the reference reads as a plain letter's does.
  const int r = expr_sheet_cell(value, cursor, token, state);
  return r < 0 ? expr_worker_fail(value, ERR_SYNTAX) : r;
}

int expr_cell_range_func(TupleValue* value, TokCursor* cursor, Token* token) {
  if (!in_sheet()) return expr_worker_fail(value, ERR_SYNTAX);
  // Saved now, because tok_next overwrites the token that names the function.
  const uint8_t function = token->second;
  SheetCellRef first = {}, second = {};
  tok_next(cursor, token);
  skip_dollar(cursor, token);
  if (!read_cell(cursor, token, false, &first) || token->lead != ':') return expr_worker_fail(value, ERR_SYNTAX);
  tok_next(cursor, token);
  skip_dollar(cursor, token);
  if (!read_cell(cursor, token, true, &second)) return expr_worker_fail(value, ERR_SYNTAX);
  if (token->lead == ')') tok_next(cursor, token);
  // The corners go in the order typed, so B3:A1 passes (2, 3) and (1, 1) unsorted.
  const CellRange range = {static_cast<uint16_t>(first.column), static_cast<uint16_t>(first.row),
                           static_cast<uint16_t>(second.column), static_cast<uint16_t>(second.row), 0};
  CalcValue r = {};
  sheet_range_function(&r, &range, function);
  return result_of(value, &r);
}

// Both branches are evaluated whatever the condition, since the cursor has to pass them; an error
// in the branch not chosen therefore still fails the whole operand.
int expr_cell_if(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state, uint32_t) {
  if (!in_sheet()) return expr_worker_fail(value, ERR_SYNTAX);
  CalcValue condition = {}, then_value = {}, else_value = {};
  tok_next(cursor, token);
  if (!expr_eval_arg(cursor, token, state, EXPR_KIND_SCALAR | EXPR_KIND_COMPLEX | 1u, &condition))
    return result_of(value, &condition);
  if (val_is_complex(condition.b)) return expr_worker_fail(value, ERR_MUST_BE_REAL);
  if (token->lead != ',') return expr_worker_fail(value, ERR_SYNTAX);
  const bool chosen = condition.b[0] != 0 || condition.b[1] != 0;
  tok_next(cursor, token);
  if (!expr_eval_arg(cursor, token, state, kExprAnyKind | 1u, &then_value)) return result_of(value, &then_value);
  // then_value is held from here on, so each failing exit releases it first.
  if (token->lead != ',') return val_release(&then_value), expr_worker_fail(value, ERR_SYNTAX);
  tok_next(cursor, token);
  if (!expr_eval_arg(cursor, token, state, kExprAnyKind | EXPR_POL_CONTEXT, &else_value)) {
    val_release(&then_value);
    return result_of(value, &else_value);
  }
  if (token->lead == ')') tok_next(cursor, token);
  CalcValue& kept = chosen ? then_value : else_value;
  // Only the value not kept is released; the kept one is handed on by result_of's byte copy.
  val_release(chosen ? &else_value : &then_value);
  return result_of(value, &kept);
}

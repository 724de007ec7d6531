// Letter variables as operands: A-Z (or a spreadsheet cell), theta, r and
// Ans, with the checks of the Base-N mode and the graph modes.
#include <cstring>

#include "expr_operand_workers.h"
#include "firmware/expr/cmdline/notebook_services.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/sysvars/sysvar_workers.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/dispatch/dispatch.h"
#include "firmware/storage/letters/letters.h"
#include "registry/error_codes.h"

namespace {

// The Base-N checks of a value read: a complex value is refused, a real one must fit the mode.
int base_checked(TupleValue* value) {
  const uint8_t mode = g_setup_record[SETUP_BASE_MODE];
  auto* v = tuple_calc(value);
  if (mode != 0) {
    if (val_is_complex(v->b)) return expr_worker_fail(value, ERR_MUST_BE_REAL);
    CalcValue checked;
    val_int_range_check(v, &checked, mode);
    *v = checked;
  }
  if (val_is_error(v)) return expr_worker_fail(value, v->b[1]);
  return 1;
}

int read_checked(TupleValue* value, uint8_t token) {
  std::memset(value->b, 0, sizeof value->b);
  var_get_letter(token == 0x90 ? 'X' : token, value->b);
  return base_checked(value);
}

bool graph_mode_set() { return (g_setup_record[SETUP_EVAL_CONTEXT] & 0x1F) != 0; }
}  // namespace

int expr_letter_checked(TupleValue* value, uint8_t token) { return read_checked(value, token); }

int expr_letter_or_cell(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  const uint8_t next = *cursor->at;
  if (std::strncmp(g_kern_app_folder, "@SSHEET", 8) == 0 && ((next >= '1' && next <= '9') || next == '$')) {  // ascii
    const int r = expr_sheet_cell(value, cursor, token, state);
    if (r >= 0) return r;  // a cell, or a refused reference; -1: a plain letter after all
  }
  const int r = read_checked(value, token->lead);
  tok_next(cursor, token);
  return r;
}

int expr_theta_var(TupleValue* value) {
  const uint8_t mode = g_setup_record[SETUP_EVAL_CONTEXT];
  if (graph_mode_set() && !(mode & 0x04)) return expr_worker_fail(value, ERR_SYNTAX);
  return read_checked(value, 0xCE);
}

int expr_r_var(TupleValue* value) {
  if (graph_mode_set()) return expr_worker_fail(value, ERR_SYNTAX);
  return read_checked(value, 0xCD);
}

int expr_ans_var(TupleValue* value) {
  if (!(g_setup_record[SETUP_EVAL_FLAGS] & kEvalCommandLine)) return read_checked(value, 0xC0);
  std::memset(value->b, 0, sizeof value->b);
  notr_last_result(tuple_calc(value));
  return base_checked(value);
}

// expr_evaluate: a complete expression for the editors, the input fields
// and the test mode, with the kind checks of its mode.
#include "firmware/expr/assign/cmd_assign.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/entry/setup_guard.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/letters/letters.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kAssignArrow = 0x0E;
constexpr uint8_t kAnsToken = 0xC0;

// A refusal of the mode's check: the error points at the end of the expression.
int refuse(TokCursor* cursor, Token* token, CalcValue* result, uint8_t code) {
  // Steps back over the token that ended the expression, so the cursor stands before it when the
  // error is shown.
  tok_unread(cursor, token);
  return expr_set_error(result, code);
}
}  // namespace

void expr_store_result(const CalcValue* value) {
  if (!val_is_error(value)) var_store_letter(kAnsToken, value->b);
}

// The checks run in a fixed order: break, evaluation failure, kind of value, assignment, then end
// of text. An earlier one hides the later ones.
int expr_evaluate(TokCursor* cursor, CalcValue* result, int mode) {
  g_setup_record[SETUP_SIMP_STATE] = 0;
  expr_arm_breaks();
  sbar_busy_show_once();
  // The guard must save the bit before the next line clears it; its destructor then restores the
  // caller's setting on every return below.
  const SetupBitsGuard relations(SETUP_EVAL_FLAGS, kEvalRelationsEnd);
  g_setup_record[SETUP_EVAL_FLAGS] &= static_cast<uint8_t>(~kEvalRelationsEnd);
  Token token = {1, 0, 0};
  const int ret = expr_eval_with_break(cursor, &token, result, 1);
  // Tested before ret, so a break replaces even a finished value or another error.
  if (expr_poll_break()) return expr_set_error(result, ERR_BREAK);
  if (!ret) return 0;
  // This error can arrive with a nonzero ret; it is turned into a failure here, with the error
  // value left in result.
  if (val_is_error(result) && result->b[1] == ERR_NO_SOLUTION) return 0;
  if (mode == EXPR_MODE_SCALAR && val_is_aggregate(result)) return refuse(cursor, &token, result, ERR_INVALID_TYPE);
  if (mode == EXPR_MODE_REAL_STORE) {
    if (!val_is_error(result) && val_is_complex(result->b)) return refuse(cursor, &token, result, ERR_MUST_BE_REAL);
    if (val_is_aggregate(result)) return refuse(cursor, &token, result, ERR_INVALID_TYPE);
    // After a successful assignment control falls through to the end test, so Ans is also stored
    // if the token is then 0.
    if (token.lead == kAssignArrow) {
      AssignTarget target;
      if (cmd_store_assignment(cursor, &token, result, &target) != 1) return 0;
    }
    if (token.lead == 0) {
      expr_store_result(result);
      return 1;
    }
  }
  // Tokens left over make the whole expression an error, even though a value was computed.
  if (token.lead != 0) return expr_set_error(result, ERR_SYNTAX);
  return 1;
}

// cmd_execute_line: one calculation line of the notebook, from its first
// token to the Ans store. SETUP bytes the line changes for its duration are
// put back on every path; byte 96 stays as the line set it, for the display.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/expr/assign/cmd_assign.h"
#include "firmware/expr/cmdline/cmd_line.h"
#include "firmware/expr/cmdline/notebook_services.h"
#include "firmware/expr/cmdline/stat_services.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/entry/setup_guard.h"
#include "firmware/expr/statement/cmd_statement.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/exact/exact_fraction.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/sheet/lists/ledit_find_list.h"
#include "firmware/statcalc/dist/dist_inv_recheck.h"
#include "firmware/storage/workblock/workblock.h"
#include "registry/error_codes.h"

namespace {
// Runs one line: start_line resets the per-line state, run_line picks a path by the class of the
// first token, and the result goes to Ans. A statement is run and its target fetched back as the
// result; Rnd rounds Ans; anything else is evaluated as an expression and may carry one tail,
// handled by run_tail. Steps report failure by returning 0 with the error in result.
constexpr uint32_t kMoreSolutionsNotice = 47;
constexpr uint8_t kCurrentFile = 0;
}  // namespace

int (*g_line_notice)(uint32_t code) = err_show_notice;

namespace {
// Must run after cmd_execute_line has made its guards, which keep the bytes they cover from before
// this call. Exact results are on only for input mode 0; the Simp state is 1 only with fraction
// adjust 1 and complex setting 0.
void start_line() {
  g_setup_record[SETUP_EXACT_RESULTS] = g_setup_record[SETUP_INPUT_MODE] == 0 ? 1 : 0;
  g_setup_record[SETUP_SIMP_STATE] =
      g_setup_record[SETUP_FRACTION_ADJUST] == 1 && g_setup_record[SETUP_COMPLEX] == 0 ? 1 : 0;
  line_status = 0;
  std::memset(&simp_factor, 0, sizeof simp_factor);
  simp_fully_simplified = 0;
  expr_arm_breaks();
  sbar_busy_show_once();
  g_setup_record[SETUP_EVAL_FLAGS] |= kEvalCommandLine;
  more_solutions_flag = 0;
  dist_result_flag = 0;
  dist_inv_recheck.differs = 0;  // the result screen shows only this line's re-check
}

// The stored list, matrix or vector a statement or an assignment changed,
// copied into a work block as the line's result.
int fetch_target(uint32_t kind, uint8_t number, CalcValue* result) {
  if (kind == STMT_LIST) {
    const bool found = number == 0 ? notr_list0(result) : ledit_find_list(kCurrentFile, number, result);
    if (!found) return expr_set_error(result, 77);
  } else if (!expr_fetch_variable_item(kind == STMT_MATRIX, number, result)) {
    return 0;
  }
  return expr_copy_to_work_block(result);
}

int run_statement(TokCursor* cursor, Token* token, CalcValue* result) {
  tok_next(cursor, token);
  // SortA( and SortD( are refused as the opening token of a line.
  if (tok_is(token, 0xF7B0) || tok_is(token, 0xF7B1)) return expr_set_error(result, ERR_SYNTAX);
  uint32_t kind = STMT_MATRIX, number = 0;
  if (!cmd_execute_statement(cursor, token, result, &kind, &number)) return 0;
  if (token->lead != 0) return expr_set_error(result, ERR_SYNTAX);
  return fetch_target(kind, static_cast<uint8_t>(number), result);
}

// The tail after an expression: assignment, Simp, x-hat and y-hat, and the display conversions.
int run_tail(TokCursor* cursor, Token* token, CalcValue* result, uint16_t* conversion) {
  const uint16_t t = tok_code(token);
  const ValKind kind = val_kind(result);
  switch (t) {
    case 0x0E: {
      AssignTarget target;
      if (cmd_store_assignment(cursor, token, result, &target) != 1) return 0;
      if (target.kind == ASSIGN_LIST) return fetch_target(STMT_LIST, target.number, result);
      if (target.kind == ASSIGN_MATRIX) return fetch_target(STMT_MATRIX, target.number, result);
      if (target.kind == ASSIGN_VECTOR) return fetch_target(STMT_VECTOR, target.number, result);
      // Any other target has no item to fetch back: result stays as the assignment left it.
      return 1;
    }
    case 0x7F9C:
      return cmd_simplify(cursor, token, result);
    case 0xCB:
    case 0xCC: {
      const uint8_t bytes[3] = {token->lead, token->second, token->third};
      CalcValue estimate;
      // A nonzero return is the failure; estimate is copied in both cases, so result carries the
      // outcome either way.
      if (!val_postfix_plain(bytes, result, &estimate, g_setup_record[SETUP_ANGLE], g_setup_record[SETUP_COMPLEX])) {
        *result = estimate;
        return 0;
      }
      *result = estimate;
      tok_next(cursor, token);
      return 1;
    }
    case 0xF905:
      if (g_setup_record[SETUP_COMPLEX] == 2 &&
          (val_is_complex(result->b) || num_sign(reinterpret_cast<const BcdReal*>(result->b)) == kNum3FirstGreater))
        return expr_set_error(result, ERR_INVALID_TYPE);
      *conversion = CONV_DMS;
      tok_next(cursor, token);
      return 1;
    case 0xF906:
    case 0xF907: {
      if (kind == ValKind::List || kind == ValKind::Matrix) return expr_set_error(result, ERR_INVALID_TYPE);
      CalcValue reduced;
      // When the reduction fails the value stays as it was, and the conversion still goes ahead.
      if (val_reduce_fractions(result, &reduced) == 0) *result = reduced;
      g_setup_record[SETUP_SIMP_STATE] = 0;
      *conversion = t == 0xF906 ? CONV_RECTANGULAR : CONV_POLAR;
      tok_next(cursor, token);
      return 1;
    }
    default:
      // A token that is no tail is not judged here; run_line finds it left over and reports the
      // syntax error.
      return 1;
  }
}

int run_line(TokCursor* cursor, CalcValue* result, uint16_t* conversion) {
  Token token = {1, 0, 0};
  switch (tok_statement_class(cursor)) {
    case CLASS_STATEMENT:
      if (!run_statement(cursor, &token, result)) return 0;
      break;
    case CLASS_RND: {
      tok_next(cursor, &token);
      CalcValue last;
      // The last result, zero when there is none, is made Ans first because cmd_round_ans reads
      // the Ans letter. A last result that is an error is skipped, and the present Ans is rounded.
      notr_last_result(&last);
      if (!val_is_error(&last)) cmd_store_ans(&last);
      // Rounding stores Ans itself, so this path returns without the common store below.
      if (!cmd_round_ans(cursor, &token, result)) return 0;
      return token.lead == 0 ? 1 : expr_set_error(result, ERR_SYNTAX);
    }
    default: {
      const int ok = expr_eval_arg_list(cursor, &token, result, 1, kExprAnyKind);
      // Break is polled before ok is looked at, so it replaces whatever error the interrupted
      // evaluation left.
      if (expr_poll_break()) return expr_set_error(result, ERR_BREAK);
      if (!ok || !run_tail(cursor, &token, result, conversion)) return 0;
    }
  }
  if (!cmd_store_ans(result)) return 0;
  // Ans is already stored at this point: 2+3 followed by a stray token ends in a syntax error with
  // Ans at 5.
  if (token.lead != 0) return expr_set_error(result, ERR_SYNTAX);
  if (more_solutions_flag && g_line_notice) g_line_notice(kMoreSolutionsNotice);
  stat_show_dist_result();
  return 1;
}
}  // namespace

int cmd_execute_line(TokCursor* cursor, CalcValue* result, uint16_t* conversion) {
  const SetupBitsGuard exact(SETUP_EXACT_RESULTS, 0xFF);
  const SetupBitsGuard running(SETUP_EVAL_FLAGS, kEvalCommandLine);
  start_line();
  const int ok = run_line(cursor, result, conversion);
  // Only a failed line frees everything; after a success the result can still lie in a work block,
  // as fetch_target leaves it.
  if (!ok) var_free_all();
  return ok;
}

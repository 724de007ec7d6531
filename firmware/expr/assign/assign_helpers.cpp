// The small parsing and checking steps an assignment and the statements share.
#include <cstring>

#include "firmware/expr/assign/assign_services.h"
#include "firmware/expr/assign/cmd_assign.h"
#include "firmware/expr/assign/list_services.h"
#include "firmware/expr/core/expr_core.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "registry/error_codes.h"

namespace {
constexpr uint16_t kFuncExactToPlain = 51;

}  // namespace

// Leaves the record on the letter, so the caller can still read it from token->lead after a 1.
int cmd_check_letter(const Token* token, int allow_polar, CalcValue* value) {
  const uint8_t t = token->lead;
  if ((t >= 'A' && t <= 'Z') || t == 0x90) return 1;
  if (allow_polar && (t == 0xCD || t == 0xCE)) return 1;
  return expr_set_error(value, ERR_SYNTAX);
}

// With report 0 a missing comma is only an answer: value stays untouched, so the caller can try
// another form.
int cmd_expect_comma(const Token* token, int report, CalcValue* value) {
  if (token->lead == ',') return 1;
  if (report) expr_set_error(value, ERR_SYNTAX);
  return 0;
}

// Kind 0 ends an index, where the end of the statement may stand for ']'; kind 1 wants the '['
// that opens one. Nothing is consumed, so the caller steps over the bracket.
int cmd_expect_close(const Token* token, int kind, CalcValue* value) {
  switch (kind) {
    case 0:
      if (token->lead == ']' || tok_is_statement_end(token)) return 1;
      break;
    case 1:
      if (token->lead == '[') return 1;
      break;
    default:
      return 1;
  }
  return expr_set_error(value, ERR_SYNTAX);
}

int cmd_int_value(CalcValue* value, uint16_t max, uint16_t* out) {
  if (val_is_aggregate(value)) return expr_set_error(value, ERR_INVALID_TYPE);
  if (val_is_complex(value->b)) return expr_set_error(value, ERR_MUST_BE_REAL);
  TupleValue t = {};
  std::memcpy(t.b, value->b, sizeof value->b);
  if (!expr_eval_int_arg(&t, max, out)) {
    // The evaluation ran on a copy, so its error must be carried back for the caller to find it in
    // value.
    std::memcpy(value->b, t.b, sizeof value->b);
    return 0;
  }
  // The lower bound is 1: sizes and indices count from one, and 0 gives error 16. *out has already
  // been written by then, so it counts only after a return of 1.
  if (*out < 1) return expr_set_error(value, 16);
  return 1;
}

int cmd_check_scalar_target(CalcValue* value, int complex_is_67) {
  if (val_is_error(value)) return 0;
  if (val_is_aggregate(value)) return expr_set_error(value, ERR_INVALID_TYPE);
  if (val_is_complex(value->b)) return expr_set_error(value, complex_is_67 ? ERR_MUST_BE_REAL : ERR_SYNTAX);
  BcdReal plain;
  num_func_exact(kFuncExactToPlain, reinterpret_cast<const BcdReal*>(value->b), &plain);
  // The converted number may be shorter than the value block, so the whole block is cleared first
  // and no bytes of the old value stay behind it. The separate result makes that possible.
  std::memset(value->b, 0, sizeof value->b);
  std::memcpy(value->b, plain.bytes, sizeof plain.bytes);
  return val_is_error(value) ? 0 : 1;
}

// Evaluates into a value of its own, so the value being assigned survives a good index. On failure
// that value is replaced by the error. The cursor and record move past the index expression either
// way.
int cmd_eval_index(TokCursor* cursor, Token* token, CalcValue* value, uint16_t max, uint16_t* out) {
  CalcValue index = {};
  const int ok = expr_eval_with_break(cursor, token, &index, 1);
  // Tested before ok, so that a break is reported as a break and not as whatever error the
  // interrupted evaluation left.
  if (expr_poll_break()) {
    val_release(&index);
    return expr_set_error(value, ERR_BREAK);
  }
  if (!ok) {
    *value = index;
    return 0;
  }
  // Handled here although cmd_check_scalar_target refuses aggregates too, because that function
  // does not release them.
  if (val_is_aggregate(&index)) {
    val_release(&index);
    return expr_set_error(value, ERR_INVALID_TYPE);
  }
  if (!cmd_check_scalar_target(&index, 1) || !cmd_int_value(&index, max, out)) {
    *value = index;
    return 0;
  }
  return 1;
}

int cmd_parse_list_ref(TokCursor* cursor, Token* token, CalcValue* value, uint8_t* out, char* new_name) {
  // Cleared before any parsing, so callers can take an empty name to mean that no header has to be
  // written.
  if (new_name) std::memset(new_name, 0, kListNameBuffer);
  const uint16_t code = tok_code(token);
  if (code >= 0x7F6A && code <= 0x7F6F) {
    *out = static_cast<uint8_t>(code - 0x7F69);
    tok_next(cursor, token);
    return 1;
  }
  if (code == 0x7F51) {
    const int n = expr_fetch_list_operand(cursor, token, 1, new_name, 1);
    // A negative result is an error code with its sign turned: -7 becomes error 7.
    if (n < 0) return expr_set_error(value, static_cast<uint8_t>(-n));
    if (n == 0) return expr_set_error(value, ERR_INVALID_TYPE);
    *out = static_cast<uint8_t>(n);
    return 1;
  }
  if (token->lead == '{' || tok_is_expr_end(token)) return expr_set_error(value, ERR_SYNTAX);
  // Something that could start an operand is a wrong kind of target; anything else is malformed.
  return expr_set_error(value, tok_starts_operand(token) ? ERR_MUST_BE_LIST : ERR_SYNTAX);
}

void cmd_after_list_store(int flag) {
  if (flag == 0) {
    g_assign_graph.clear_state_items();
  } else {
    MmItemInfo info;
    // The size is tested before the first byte is read, so an empty item counts as no graph mode.
    // The reset runs only when that byte is not 0.
    if (mm_find_item("@APLWORK", "GRPMODE", &info) == MM_OK && info.size > 0 && mm_area()[info.data] != 0)
      g_assign_graph.graph_mode_reset(11);
  }
  sgraph_delete_stat_lists();  // the statistics work lists ("STAT", "DCLIST")
}

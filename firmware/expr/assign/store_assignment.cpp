// cmd_store_assignment: the target after the arrow picks the store. Letters
// are handled here; settings, lists and matrices in their own files.
#include "firmware/expr/assign/assign_targets.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/letters/letters.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kRange = '~';

bool is_letter_target(uint8_t t) { return (t >= 'A' && t <= 'Z') || t == 0x90 || t == 0xCD || t == 0xCE; }
// 0x90 is a second token for X; as 'X' it takes its place in the alphabet, so a range can start or
// end on it.
uint8_t as_letter(uint8_t t) { return t == 0x90 ? 'X' : t; }

int store_letters(TokCursor* cursor, Token* token, CalcValue* value) {
  const ValKind kind = val_kind(value);
  if (kind == ValKind::List || kind == ValKind::Matrix) {
    expr_set_error(value, ERR_INVALID_TYPE);
    return -1;
  }
  const uint8_t first = token->lead;
  // The cursor already stands behind the first letter, so a range is recognised by looking at the
  // next byte without reading it.
  if (*cursor->at != kRange) {
    const int code = var_set_letter(as_letter(first), value->b);
    if (code) return expr_set_error(value, static_cast<uint8_t>(code));
    tok_next(cursor, token);
    return 1;
  }
  // r and theta lie outside A-Z and have no place in a range; as its end they are refused by
  // cmd_check_letter, which is called without allow_polar.
  if (first == 0xCD || first == 0xCE) {
    expr_set_error(value, ERR_INVALID_TYPE);
    return -1;
  }
  tok_next(cursor, token);  // '~'
  tok_next(cursor, token);
  if (!cmd_check_letter(token, 0, value)) return 0;
  const uint8_t from = as_letter(first), to = as_letter(token->lead);
  // Tested before anything is stored. Equal ends are allowed: A~A stores once.
  if (to < from) return expr_set_error(value, ERR_SYNTAX);
  // B~D stores the same value in B, C and D. The end is at most 'Z', so the 8-bit counter cannot
  // wrap round.
  for (uint8_t l = from; l <= to; ++l) {
    const int code = var_set_letter(l, value->b);
    if (code) return expr_set_error(value, static_cast<uint8_t>(code));
  }
  tok_next(cursor, token);
  return 1;
}
}  // namespace

int cmd_store_assignment(TokCursor* cursor, Token* token, CalcValue* value, AssignTarget* target) {
  // This error is already in value and is passed on untouched, before the target is read.
  if (val_is_error(value) && value->b[1] == ERR_NO_SOLUTION) return 0;
  tok_next(cursor, token);
  // Letters receive the value as it is; for other targets its fractions are reduced first. If the
  // reduction fails, the value stays as it was and the store decides.
  if (!is_letter_target(token->lead)) {
    CalcValue reduced;
    if (val_reduce_fractions(value, &reduced) == 0) {
      // a list or matrix comes back in a block of its own: the old one is done with
      if (val_is_aggregate(value) && val_handle(value) != val_handle(&reduced)) val_free_temp(value);
      *value = reduced;
    }
  }
  if (is_letter_target(token->lead)) return store_letters(cursor, token, value);
  switch (token->lead) {
    case 0xF9:
      return assign_f9_setting(cursor, token, value);
    case 0x7F:
      return assign_7f_target(cursor, token, value, target);
    default:
      return expr_set_error(value, ERR_SYNTAX);
  }
}

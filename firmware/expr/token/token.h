#pragma once
// Token strings: bytes ending with 0, where the lead bytes 0x7F, 0xE5, 0xE6,
// 0xE7, 0xF7 and 0xF9 start a two-byte token. The token record, the reading
// operations and the classification predicates of the evaluator. Firmware
// thread only; nothing here keeps state beyond the caller's cursor and record.
#include <cstddef>
#include <cstdint>

#include "firmware/expr/token/token_flags.h"
#include "firmware/kernel/setup_record.h"

// A token record. `second` is written only when a two-byte token is read;
// `third` only by the unit conversion (the target unit's code).
struct Token {
  uint8_t lead;
  uint8_t second;
  uint8_t third;
};

// A position in a token string that knows where the string starts, so that
// stepping back never leaves it, and, for a string read from outside, where
// its buffer ends: Xmin (0x7F 0x00) and If (0xF7 0x00) end in a 0, so a
// string whose last byte before its one terminator is 0x7F or 0xF7 would read
// the terminator as their second byte and go on past the buffer. `end` is one
// past the buffer's last byte (its terminator); null for strings the system
// wrote itself.
struct TokCursor {
  const uint8_t* at;
  const uint8_t* start;
  const uint8_t* end;  // left out of a brace list, it is null
};
// A cursor without an end, for a string the system built itself and knows
// to be whole: a dangling lead byte cannot end it. A string read from an
// item takes the item's end (tok_cursor_n, or tok_cursor_stored in
// firmware/expr/token/tok_cursor_stored.h).
inline TokCursor tok_cursor_own(const void* string) {
  const auto* s = static_cast<const uint8_t*>(string);
  return {s, s, nullptr};
}
// A cursor over a buffer of `size` bytes whose last byte is its terminator.
inline TokCursor tok_cursor_n(const void* string, size_t size) {
  const auto* s = static_cast<const uint8_t*>(string);
  return {s, s, s + size};
}
// A cursor at `at` inside the string of `outer`, keeping its end.
inline TokCursor tok_cursor_within(const TokCursor& outer, const uint8_t* at) { return {at, outer.start, outer.end}; }

// The byte that stands for a byte before the start of a string: no lead
// byte, no terminator.
constexpr uint8_t kTokBeforeStart = 0xFF;

inline bool tok_is_lead_byte(uint8_t b) {
  return b == 0x7F || b == 0xF7 || b == 0xF9 || b == 0xE5 || b == 0xE6 || b == 0xE7;
}
// The token as one code: one byte, or lead << 8 | second.
inline uint16_t tok_code(const Token* t) {
  return tok_is_lead_byte(t->lead) ? static_cast<uint16_t>(t->lead << 8 | t->second) : t->lead;
}
inline Token tok_from_code(uint16_t code) {
  return code > 0xFF ? Token{static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code), 0}
                     : Token{static_cast<uint8_t>(code), 0, 0};
}
inline bool tok_is(const Token* t, uint16_t code) { return tok_code(t) == code; }

// ---- reading ------------------------------------------------------------
// Reads the token at the cursor and steps past it; once `lead` is 0 nothing
// happens. At the terminator (or a lead byte just before it) lead becomes 0
// and the cursor stays on the terminator; with an `end`, never reads at or
// past it, and a lead byte just before the buffer's last byte is the end.
void tok_next_full(TokCursor* cursor, Token* token);
// The bytes of the token at `at` in the cursor's string as tok_next reads
// it: 1 or 2, or 0 at its end (the terminator, the buffer's end, or a lead
// byte with no second byte before it). Any reader of a token string that
// steps by itself (a string literal, a quoted name) uses it, so that it ends
// where the evaluator ends.
int tok_width_at(const TokCursor* cursor, const uint8_t* at);
// Inline for the common one-byte token inside the string; the rest, and
// every end case, in tok_next_full.
inline void tok_next(TokCursor* cursor, Token* token) {
  if (token->lead != 0 && (!cursor->end || cursor->at < cursor->end)) {
    const uint8_t b = cursor->at[0];
    if (b != 0 && !tok_is_lead_byte(b)) {
      token->lead = b;
      ++cursor->at;
      return;
    }
  }
  tok_next_full(cursor, token);
}
// tok_next with a status that is always 0.
int tok_next_checked(TokCursor* cursor, Token* token);
// At ',' reads the next token and returns 1; else 0 and nothing changes.
int tok_skip_comma(TokCursor* cursor, Token* token);
// The record becomes the token that ends just before the cursor.
void tok_current(const TokCursor* cursor, Token* token);
// Undoes the last tok_next (nothing once the end is read); the record holds
// the token before the one stepped over. Never steps before the start.
void tok_unread(TokCursor* cursor, Token* token);

// ---- predicates (1 or 0; the base mode is SETUP byte 23) ------------------------
int tok_is_statement_end(const Token* t);
int tok_is_letter(const Token* t);
int tok_is_stat_sum(const Token* t);
int tok_is_hex_letter(const Token* t);
int tok_is_polar_var(const Token* t);
int tok_is_func_memory(const Token* t);
int tok_is_constant(const Token* t);
int tok_is_relational(const Token* t);
int tok_is_closer(const Token* t);
int tok_is_stat_result(const Token* t);
int tok_is_digit(const Token* t);
int tok_is_dist_function(const Token* t);
int tok_is_open_paren(const Token* t);
int tok_is_list_stat_function(const Token* t);
int tok_is_vector_function(const Token* t);
int tok_is_special_call(const Token* t);
int tok_is_graph_func_ref(const Token* t);
int tok_is_mat(const Token* t);
int tok_is_vct(const Token* t);
int tok_is_list(const Token* t);
int tok_is_unit(const Token* t);
int tok_is_paren_function(const Token* t);
int tok_is_ext_operand(const Token* t);
int tok_is_prefix_function(const Token* t);
// The flag lookups the evaluator asks on every token are inline: the flag
// tables by page and by base mode (SETUP byte 23).
inline int tok_page_index(const Token* t) {
  switch (t->lead) {
    case 0x7F:
      return 256 + t->second;
    case 0xF7:
      return 512 + t->second;
    case 0xF9:
      return 768 + t->second;
    case 0xE5:
      return 1024 + t->second;
    case 0xE6:
      return 1280 + t->second;
    case 0xE7:
      return 1536 + t->second;
    default:
      return t->lead;
  }
}
inline int tok_has_flag(const Token* t, TokFlag flag) {
  return (kTokFlags[g_setup_record[SETUP_BASE_MODE] != 0 ? 1 : 0][tok_page_index(t)] >> flag) & 1;
}
inline int tok_is_number_start(const Token* t) { return tok_has_flag(t, TOKF_number_start); }
inline int tok_is_prob_function(const Token* t) { return tok_has_flag(t, TOKF_prob_function); }
inline int tok_opens_call(const Token* t) { return tok_has_flag(t, TOKF_opens_call); }
inline int tok_is_binary_operator(const Token* t) { return tok_has_flag(t, TOKF_binary_operator); }
inline int tok_is_postfix(const Token* t) { return tok_has_flag(t, TOKF_postfix); }
// A digit valid in the current base (any digit outside base mode).
int tok_is_base_digit(const Token* t);
inline int tok_starts_operand(const Token* t) {
  if (tok_has_flag(t, TOKF_starts_operand)) return 1;
  return g_setup_record[SETUP_BASE_MODE] != 0 && tok_is_base_digit(t);
}
// Ends an expression; the relations too while SETUP byte 59 bit 1 is set.
inline int tok_is_expr_end(const Token* t) {
  if ((g_setup_record[SETUP_EVAL_FLAGS] & 2) && tok_has_flag(t, TOKF_relational)) return 1;
  return tok_has_flag(t, TOKF_expr_end);
}
// The financial functions; with `no_bond` set the bond price and yield are not.
int tok_is_finance_function(const Token* t, int no_bond);
// A prefix function, or a fraction bar form (x-th root or fraction before a
// stacked template; 0x1F and 0x7F5F, rewritten to 0xBB when `rewrite`).
int tok_is_prefix_or_fraction(Token* t, const TokCursor* cursor, int rewrite);
// 1 when an operand written after an operand multiplies it: the lead is
// rewritten to 0xF8 (binds tighter than prefix functions) or 0xFA (looser).
int tok_implicit_multiply(Token* t, const TokCursor* cursor);
// 0xBB or 0xB8 directly before a stacked template outside base mode: a
// fraction bar form, not a binary operator.
inline bool tok_template_fraction(const Token* t, const TokCursor* cursor) {
  return (t->lead == 0xBB || t->lead == 0xB8) && g_setup_record[SETUP_BASE_MODE] == 0 && cursor->at[0] == 0x1D;
}
// The steps tok_may_follow_operand and tok_may_follow_postfix share: a
// binary operator (not a fraction bar before a stacked template), the end,
// or an implicit multiplication.
inline int tok_may_follow_from_binary(Token* t, const TokCursor* cursor) {
  if (tok_has_flag(t, TOKF_binary_operator)) return tok_template_fraction(t, cursor) ? 0 : 1;
  if (tok_is_expr_end(t)) return 1;
  return tok_implicit_multiply(t, cursor);
}
// Whether the token may follow an operand (may rewrite it as above).
inline int tok_may_follow_operand(Token* t, const TokCursor* cursor) {
  if (tok_has_flag(t, TOKF_number_start)) return 0;
  if (tok_has_flag(t, TOKF_postfix)) return 1;
  return tok_may_follow_from_binary(t, cursor);
}
// Whether the token may follow a closer or a postfix operator.
inline int tok_may_follow_postfix(Token* t, const TokCursor* cursor) {
  if (tok_has_flag(t, TOKF_closer) || tok_has_flag(t, TOKF_postfix)) return 0;
  return tok_may_follow_from_binary(t, cursor);
}
// Operator priority: smaller binds tighter; 15 an opener, 255 no operator.
inline int tok_priority(const Token* t) {
  return kTokPriority[g_setup_record[SETUP_BASE_MODE] != 0 ? 1 : 0][tok_page_index(t)];
}

// The token predicates: table lookups in the generated flag tables, and the
// few rules that look at the string or the settings.
#include "firmware/expr/token/token.h"
#include "firmware/expr/token/token_flags.h"
#include "firmware/kernel/setup_record.h"

namespace {

inline bool base_mode() { return g_setup_record[SETUP_BASE_MODE] != 0; }

inline int has(const Token* t, TokFlag flag) { return tok_has_flag(t, flag); }
}  // namespace

// These lookups go through tok_has_flag, which picks the table by the base mode, so the class of a
// token can change with the setup.
int tok_is_statement_end(const Token* t) { return has(t, TOKF_statement_end); }
int tok_is_letter(const Token* t) { return has(t, TOKF_letter); }
int tok_is_stat_sum(const Token* t) { return has(t, TOKF_stat_sum); }
int tok_is_hex_letter(const Token* t) { return has(t, TOKF_hex_letter); }
int tok_is_polar_var(const Token* t) { return has(t, TOKF_polar_var); }
int tok_is_func_memory(const Token* t) { return has(t, TOKF_func_memory); }
int tok_is_constant(const Token* t) { return has(t, TOKF_constant); }
int tok_is_relational(const Token* t) { return has(t, TOKF_relational); }
int tok_is_closer(const Token* t) { return has(t, TOKF_closer); }
int tok_is_stat_result(const Token* t) { return has(t, TOKF_stat_result); }
int tok_is_digit(const Token* t) { return has(t, TOKF_digit); }
int tok_is_dist_function(const Token* t) { return has(t, TOKF_dist_function); }
int tok_is_open_paren(const Token* t) { return has(t, TOKF_open_paren); }
int tok_is_list_stat_function(const Token* t) { return has(t, TOKF_list_stat_function); }
int tok_is_vector_function(const Token* t) { return has(t, TOKF_vector_function); }
int tok_is_special_call(const Token* t) { return has(t, TOKF_special_call); }
int tok_is_graph_func_ref(const Token* t) { return has(t, TOKF_graph_func_ref); }
int tok_is_mat(const Token* t) { return has(t, TOKF_mat); }
int tok_is_vct(const Token* t) { return has(t, TOKF_vct); }
int tok_is_list(const Token* t) { return has(t, TOKF_list); }
int tok_is_unit(const Token* t) { return has(t, TOKF_unit); }
int tok_is_paren_function(const Token* t) { return has(t, TOKF_paren_function); }
int tok_is_ext_operand(const Token* t) { return has(t, TOKF_ext_operand); }
int tok_is_prefix_function(const Token* t) { return has(t, TOKF_prefix_function); }

int tok_is_finance_function(const Token* t, int no_bond) {
  return has(t, no_bond ? TOKF_finance_no_bond : TOKF_finance_function);
}

int tok_is_base_digit(const Token* t) {
  const uint8_t b = t->lead;
  const uint8_t base = g_setup_record[SETUP_BASE_MODE];
  const bool digit = b >= '0' && b <= '9';
  // The bytes 0x1A to 0x1F count as digits only while a base is set.
  if (!digit && !(base && b >= 0x1A && b <= 0x1F)) return 0;
  switch (base) {
    case 1:
      return b == '0' || b == '1';
    case 7:
      return b >= '0' && b <= '7';
    case 9:
      return digit;
    // Reached with base 0, where only '0' to '9' passed the test above, and with the remaining
    // bases, which take 0x1A to 0x1F as well.
    default:
      return 1;
  }
}

int tok_is_prefix_or_fraction(Token* t, const TokCursor* cursor, int rewrite) {
  if (tok_template_fraction(t, cursor)) return 1;
  // In base mode 0x1F is a digit, so there it is no fraction form.
  if ((t->lead == 0x1F && !base_mode()) || tok_is(t, 0x7F5F)) {
    // Changing the lead is enough for 0x7F5F too: 0xBB is no lead byte, so tok_code then ignores
    // the second byte left behind.
    if (rewrite) t->lead = 0xBB;
    return 1;
  }
  return has(t, TOKF_prefix_function);
}

// Tests the tight class first, so a token with both flags gets 0xF8. On 0 the record is unchanged.
int tok_implicit_multiply(Token* t, const TokCursor* cursor) {
  uint8_t op = 0;
  if (has(t, TOKF_implicit_tight)) {
    op = 0xF8;
  } else if (has(t, TOKF_implicit_loose)) {
    op = 0xFA;
  } else if (t->lead == 0x87 || t->lead == 0xF9) {
    return 0;
  } else {
    // Probed on a copy and without rewriting, so that the record changes only when a
    // multiplication is found.
    Token probe = *t;
    if (tok_is_prefix_or_fraction(&probe, cursor, 0)) op = 0xFA;
  }
  if (!op) return 0;
  // The operand's own lead is lost from the record but not from the string. The cursor already
  // stands past it, so tok_unread followed by tok_next reads the operand again.
  t->lead = op;
  return 1;
}

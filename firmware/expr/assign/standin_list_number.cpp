// STAND-IN for the list operands' number parser and element read until the
// list operands land: a list number is Ans (0), one or two digits or a
// letter holding 1-26; list names answer error 2. Delete this file then.
#include <cstring>

#include "firmware/expr/assign/list_services.h"
#include "firmware/expr/core/expr_core.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/letters/letters.h"

int expr_fetch_list_operand(TokCursor* cursor, Token* token, int step_first, char*, int) {
  if (step_first) tok_next(cursor, token);
  const uint8_t t = token->lead;
  if (t == 0xC0) {
    tok_next(cursor, token);
    return 0;
  }
  if (t >= '1' && t <= '9') {
    int n = t - '0';
    tok_next(cursor, token);
    if (token->lead >= '0' && token->lead <= '9') {
      n = n * 10 + token->lead - '0';
      tok_next(cursor, token);
    }
    if (token->lead == '.' || token->lead == 0x0F || (token->lead >= '0' && token->lead <= '9') ||
        token->lead == 0xBB || tok_is(token, 0x7F50))
      return -62;
    return n > 26 ? -16 : n;
  }
  if ((t >= 'A' && t <= 'Z') || t == 0x90 || t == 0xCD || t == 0xCE) {
    const uint8_t s74 = g_setup_record[74];
    if ((t == 0xCD || t == 0xCE) && (s74 & 0x1F) && !(s74 & 0x04)) return -2;
    uint8_t v[kLetterValueSize];
    var_get_letter(t == 0x90 ? 'X' : t, v);
    if (val_is_complex(v)) return -67;
    TupleValue tv = {};
    std::memcpy(tv.b, v, sizeof v);
    uint16_t n = 0;
    if (!expr_eval_int_arg(&tv, 26, &n)) return -tv.b[1];
    tok_next(cursor, token);
    return n;
  }
  if (tok_is_number_start(token)) return -62;
  if (tok_is(token, 0x7F50)) return -67;
  return -2;
}

int val_list_get_element(const CalcValue* list, uint32_t n, CalcValue* out) {
  if (n < 1 || n > val_count(list)) return 0;
  const uint8_t* block = val_block(list);
  if (!block) return 0;
  val_elem_get(list, block, n - 1, out);
  return 1;
}

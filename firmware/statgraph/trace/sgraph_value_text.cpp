/*
 * Turns a real into display text: an error value is replaced by its message, and any other value
 * is made plain, formatted into a fixed-width field, stripped of leading blanks and appended in
 * calculator characters.
 */
#include "firmware/statgraph/trace/sgraph_value_text.h"

#include "firmware/format/fields/fmt_fields.h"
#include "firmware/number/typed/typed.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "registry/message_ids.h"

MsgText sgraph_value_text(const BcdReal& value) {
  MsgText out{};
  if (reg::is_error(value)) {
    msg_get(MSG_ERROR, &out);
    return out;
  }
  CalcValue v = reg::value_of(value), plain{};
  val_to_plain(&v, &plain);
  char field[kFmtTextSize] = {};
  fmt_value_13(&plain, field);
  const char* p = field;
  while (*p == ' ') ++p;
  msg_text_append_calc(&out, p);
  return out;
}

// List numbers in the current language, marks as calculator characters.
#include "firmware/statapp/graphset/value_text.h"

#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_language.h"
#include "registry/message_ids.h"

// Both functions set the whole MsgText on each path; a list number is the message word with the
// digits appended, a mark one fixed character.
void stat_graph_list_text(uint16_t list, bool zero_is_one, MsgText* out) {
  if (list == 0 && zero_is_one) {
    *out = {0, "1"};
    return;
  }
  if (!msg_get(list == 0 ? MSG_NONE_1400 : MSG_LIST_WORD, out)) *out = {0, ""};
  if (list != 0) msg_text_append_number(list, out);
}

void stat_graph_mark_text(uint16_t mark, MsgText* out) {
  static const char* const kMarks[] = {"\xE6\xA6", "\xE6\xAE", "\xE5\xA5"};
  *out = {0, ""};
  // A mark above 2 takes entry 0, so the three-entry table is not read past its end.
  str_copy(out->text, kMarks[mark <= 2 ? mark : 0]);
}

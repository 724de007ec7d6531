// The text each item shows for its byte, and the background picture's name.
#include <cstdio>
#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "firmware/system_screens/setupscreen/setup_items.h"
#include "firmware/system_screens/setupscreen/setup_screen.h"
#include "registry/message_ids.h"

namespace {
// Turns one SETUP byte into the words of its value column. setup_value_text finds the item's
// definition and branches on its show kind to a plain message, a word with a number, the number
// format or the background picture's name. Each branch writes into the caller's buffer, which must
// hold kValueBytes bytes, and the message branches also hand back the code page needed to draw the
// text. The record is only read here, so a value out of range changes the text shown and not the
// byte.
constexpr int kValueBytes = 32;
constexpr int kPictureLabelWidth = 127;  // pixels of the medium font

void message_text(int16_t n, char* out, int* code_page) {
  MsgText t;
  // A number without a message gives an empty text on code page 0, never leftover bytes of t.
  if (!msg_get(n, &t)) t.text[0] = 0, t.code_page = 0;
  // bytes: a message ends at its first 0 in every code page
  std::snprintf(out, kValueBytes, "%.*s", kValueBytes - 1, t.text);  // bytes
  *code_page = t.code_page;
}

// A word and a number: "Fix3", "Pict05", "List12".
void word_and_number(int16_t word, unsigned n, const char* format, char* out, int* code_page) {
  message_text(word, out, code_page);
  size_t len = std::strlen(out);  // ascii: mode name
  // The limit is the space left after the word, so a long word cuts the number short instead of
  // overrunning out.
  std::snprintf(out + len, kValueBytes - len, format, n);
}

// 0 the first listed text; values outside the list show the first text too.
int16_t listed_message(const SetupItemDef& d, uint8_t v) {
  if (d.value_count == 0) return 0;
  // Only zero or non-zero counts here: a byte of 5 takes values[1], so such an item needs two
  // listed values.
  if (d.show == SETUP_SHOW_OTHER_SECOND) return d.values[v == 0 ? 0 : 1].message;
  for (int i = 0; i < d.value_count; ++i)
    if (d.values[i].value == v) return d.values[i].message;
  return d.values[0].message;
}

void display_format(uint8_t v, char* out, int* code_page) {
  // Bits 4-6 are the kind, bits 0-3 the digits and bit 7 the "/E" ending. 0xA3 gives kind 2 and 3
  // digits, shown as "Fix3/E".
  unsigned kind = (v >> 4) & 7, digits = v & 15;
  if (digits > 9) digits = 0;
  if (kind == 2 || kind == 3)
    word_and_number(kind == 2 ? MSG_SETUP_FIX : MSG_SETUP_SCI, digits, "%u", out, code_page);
  else
    message_text(kind == 1 ? MSG_SETUP_NORM2 : MSG_SETUP_NORM1, out, code_page);
  // strncat's limit leaves out the terminating 0, hence the extra 1 taken off.
  if (v & 0x80) std::strncat(out, "/E", kValueBytes - 1 - std::strlen(out));  // ascii: mode name
}
}  // namespace

void setup_picture_name_label(char* out) {
  uint16_t path[kBackgroundBufferSize / 2] = {};
  out[0] = 0;
  uint32_t units = var_read_background(path);
  if (units == 0) return;
  // Ends just after the last backslash; a path without one is taken whole as the name.
  uint32_t start = 0;
  for (uint32_t i = 0; i < units; ++i)
    if (path[i] == '\\') start = i + 1;
  int n = 0;
  for (uint32_t i = start; i < units && path[i] != '.' && n < kValueBytes - 1; ++i)
    out[n++] = path[i] >= 0x20 && path[i] < 0x7F ? static_cast<char>(path[i]) : '?';
  out[n] = 0;
  while (n > 0 && font_string_width(out, FONT_WORD_MEDIUM) > kPictureLabelWidth) out[--n] = 0;
  // Adds blanks until the next one would pass the pixel limit, then takes that one back. Stopping
  // at 30 characters keeps out[n + 1] inside the buffer.
  while (n < kValueBytes - 2) {
    out[n] = ' ', out[n + 1] = 0;
    if (font_string_width(out, FONT_WORD_MEDIUM) > kPictureLabelWidth) {
      out[n] = 0;
      break;
    }
    ++n;
  }
}

void setup_value_text(uint8_t item, char* out, int* code_page) {
  out[0] = 0;
  *code_page = 0;
  const SetupItemDef* d = setup_item_def(item);
  if (!d) return;
  uint8_t v = g_setup_record[item];
  switch (d->show) {
    case SETUP_SHOW_DISPLAY:
      display_format(v, out, code_page);
      return;
    case SETUP_SHOW_BACKGROUND:
      if (v >= 1 && v <= 20)
        word_and_number(MSG_SETUP_PICT, v, "%02u", out, code_page);
      else if (v == 21) setup_picture_name_label(out);
      else
        message_text(MSG_SETUP_NONE, out, code_page);
      return;
    case SETUP_SHOW_LIST_NUMBER:
      // 0 and numbers above 26 show the first listed message instead of a list number.
      if (v >= 1 && v <= 26)
        word_and_number(MSG_SETUP_LIST, v, "%u", out, code_page);
      else message_text(d->values[0].message, out, code_page);
      return;
    case SETUP_SHOW_FILE_NUMBER:
      word_and_number(MSG_SETUP_FILE, v >= 1 && v <= 6 ? v : 1, "%u", out, code_page);
      return;
    default:
      message_text(listed_message(*d, v), out, code_page);
  }
}

// Texts joined from messages, digits and texts in the calculator's
// character set. A joined text keeps one code page: under code page 936
// or 932 a calculator character becomes the backslash escape that the
// code-page printer reads, so that it draws with the calculator fonts
// beside the code page's own glyphs. Joins stop before the first
// character that would not fit in the 84 bytes of a MsgText, and nothing
// after that character is added.
#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/codepage_chars.h"

namespace {
// Where the text of `t` ends: the place of the next byte.
int end_of(const MsgText* t) {
  const int at = msg_text_length(t->text, t->code_page, kMsgTextMax);
  return at > kMsgTextMax ? kMsgTextMax : at;
}

// The calculator character at p written for code page `cp` into out (up
// to 4 bytes): as it stands under code page 0; else a backslash doubled,
// and a backslash before each byte of a character outside 0x20..0x7E.
// Returns the bytes written, 0 at the end; *used the bytes read.
int calc_char(const uint8_t* p, uint16_t cp, char* out, int* used) {
  *used = msg_text_char_bytes(reinterpret_cast<const char*>(p), 0);
  int n = 0;
  for (int i = 0; i < *used; ++i) {
    const bool plain = *used == 1 && p[0] >= 0x20 && p[0] <= 0x7E && p[0] != '\\';
    if (cp != 0 && !plain) out[n++] = '\\';
    out[n++] = static_cast<char>(p[i]);
  }
  return n;
}

// Appends calc as msg_text_append_calc does; false when a character did not
// fit, so that a join ends at that cut.
bool append_calc_whole(MsgText* text, const char* calc) {
  int at = end_of(text);
  const auto* p = reinterpret_cast<const uint8_t*>(calc ? calc : "");
  char one[4];
  int used = 0;
  int n = 0;
  for (; (n = calc_char(p, text->code_page, one, &used)) && at + n <= kMsgTextMax; p += used) {
    std::memcpy(text->text + at, one, static_cast<size_t>(n));
    at += n;
  }
  text->text[at] = 0;
  return n == 0;
}
}  // namespace

int msg_text_char_bytes(const char* text, uint16_t code_page) {
  if (code_page != 0) return font_codepage_char_bytes(text);
  const auto b = static_cast<uint8_t>(text[0]);
  if (b == 0) return 0;
  return !str_is_lead_byte(b) ? 1 : text[1] ? 2 : 0;
}

char* msg_text_append_calc(MsgText* text, const char* calc) {
  append_calc_whole(text, calc);
  return text->text;
}

char* msg_text_cat(MsgText* destination, const MsgText* source) {
  const MsgText add = *source;  // the source may be the destination
  if (add.code_page != destination->code_page) {
    if (add.code_page == 0) return msg_text_append_calc(destination, add.text);
    if (destination->code_page == 0) {
      // The join takes the source's code page; what it holds so far is in
      // the calculator's character set. Escapes take more room: when they
      // cut it, the text ends there, for the source after a lost middle
      // would read as what the text says.
      const MsgText held = *destination;
      destination->code_page = add.code_page;
      destination->text[0] = 0;
      if (!append_calc_whole(destination, held.text)) return destination->text;
    }
  }
  const uint16_t cp = destination->code_page;
  int at = end_of(destination);
  const char* p = add.text;
  for (int n; (n = msg_text_char_bytes(p, cp)) && at + n <= kMsgTextMax; p += n) {
    std::memcpy(destination->text + at, p, static_cast<size_t>(n));
    at += n;
  }
  destination->text[at] = 0;
  return destination->text;
}

char* msg_text_append_number(uint32_t value, MsgText* text) {
  char digits[4];
  int count = 0;
  unsigned v = value & 255;
  do {
    digits[count++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  int at = end_of(text);
  bool wide = text->code_page != 0;
  for (int i = count - 1; i >= 0; --i) {
    int need = wide ? 2 : 1;
    if (at + need > kMsgTextMax) break;
    if (wide) {
      text->text[at++] = static_cast<char>(0xA3);
      text->text[at++] = static_cast<char>(digits[i] + 0x80);
    } else {
      text->text[at++] = digits[i];
    }
  }
  text->text[at] = 0;
  return text->text;
}

char* msg_to_fullwidth(char* text) {
  size_t n = std::strlen(text);  // ascii: each byte becomes a full-width pair
  text[2 * n] = 0;
  for (size_t i = n; i-- > 0;) {
    uint8_t b = static_cast<uint8_t>(text[i]);
    text[2 * i] = static_cast<char>(0xA3);
    text[2 * i + 1] = static_cast<char>(b + 0x80);
  }
  return text;
}

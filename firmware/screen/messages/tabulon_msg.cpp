// Lookups in the Tabulon tables.
#include "firmware/screen/messages/tabulon_msg.h"

#include <strings.h>

#include <cstring>

#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/messages/msg_tables.h"

namespace {
// Calls the getter directly and leaves g_msg_getter_slot as it was, unlike the message lookups.
const char* table_entry(const MsgTableHeader& h, int32_t n) {
  if (n < h.first || n > h.last) return nullptr;
  MsgGetter g = msg_getter_of(h.getter);
  return g ? g(n) : nullptr;
}
}  // namespace

const MsgTableHeader* tabulon_msg_table(int32_t index) {
  // Up to 6 the language index is also the table's position. After that they part: index 8 is
  // Japanese, which stands at position 7.
  if (index >= 0 && index <= 6) return &kTabulonHeaders[index];
  if (index == 8) return &kTabulonHeaders[TABULON_JAPANESE];
  const char* name = nullptr;
  // Reads the message table of the current language, whatever index was passed in, and without a
  // fallback to English.
  if (g_msg_language >= 0 && g_msg_header) name = table_entry(*g_msg_header, 0);
  if (name && strcasecmp(name, "Russian") == 0) return &kTabulonHeaders[TABULON_RUSSIAN];  // ascii: a language's name
  return &kTabulonHeaders[TABULON_ENGLISH];
}

int tabulon_msg_lookup_english(int32_t n, const char** text, uint16_t* code_page) {
  const MsgTableHeader& h = kTabulonHeaders[TABULON_ENGLISH];
  if (n < h.first || n > h.last) return 0;
  // May store null and still return 1, so callers have to test the text as well.
  if (text) *text = table_entry(h, n);
  if (code_page) *code_page = h.code_page;
  return 1;
}

int tabulon_msg_lookup(int32_t n, uint16_t* code_page, const char** text) {
  const MsgTableHeader* h = tabulon_msg_table(g_msg_language);
  // A null text counts as not found here, so the number is tried again in English.
  if (const char* t = table_entry(*h, n)) {
    if (text) *text = t;
    if (code_page) *code_page = h->code_page;
    return 1;
  }
  return tabulon_msg_lookup_english(n, text, code_page);
}

char* tabulon_msg_get(int32_t n, MsgText* out) {
  out->code_page = 0;
  out->text[0] = 0;
  const char* text = nullptr;
  uint16_t cp = 0;
  if (!tabulon_msg_lookup(n, &cp, &text) || !text) return out->text;
  // Looks at 85 bytes at most: a result of 85 means too long, while 84 still fits.
  size_t len = strnlen(text, kMsgTextMax + 1);  // bytes: a message ends at its first 0 in every code page
  if (len > static_cast<size_t>(kMsgTextMax)) {
    std::memcpy(out->text, kMsgErrorText, sizeof kMsgErrorText);
    // The code page stays 0 from above, since the error text is plain ASCII.
    return out->text;
  }
  std::memcpy(out->text, text, len + 1);
  out->code_page = cp;
  return out->text;
}

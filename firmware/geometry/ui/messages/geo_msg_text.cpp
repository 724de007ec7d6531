// Geometry's message lookup: the current language's table, English where that
// table has no text, and the firmware's length check.
#include <cstring>

#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/screen/messages/msg_language.h"

namespace {
// The text pointer of n in `table` when n lies in its range (null when the
// table has none), and whether it did.
bool lookup(const GeoMsgTable* table, int32_t n, const char** text) {
  if (n < table->header.first || n > table->header.last) return false;
  *text = table->getter(n);
  return true;
}
}  // namespace

char* geo_msg_text(int32_t n, MsgText* out) {
  out->code_page = 0;
  out->text[0] = '\0';
  const GeoMsgTable* table = geo_msg_table(g_msg_language);
  const char* text = nullptr;
  // Out of the chosen table's range there is no fallback, as the firmware's
  // own tables behave.
  if (!table || !lookup(table, n, &text)) return out->text;
  if (!text) {
    table = &kGeoMsgTables[GEO_MSG_ENGLISH];
    if (!lookup(table, n, &text) || !text) return out->text;
  }
  // A plain byte count, whatever the code page.
  if (strnlen(text, kMsgTextMax + 1) > static_cast<size_t>(kMsgTextMax)) {  // bytes: a message table's text
    std::memcpy(out->text, kMsgErrorText, sizeof kMsgErrorText);
    return out->text;
  }
  std::strcpy(out->text, text);  // bytes: a message table's text, checked above
  out->code_page = table->header.code_page;
  return out->text;
}

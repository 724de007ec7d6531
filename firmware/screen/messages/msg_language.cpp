// Message lookup by number in the current language, with the English
// fallback, the length check and the code-page font choice.
#include "firmware/screen/messages/msg_language.h"

#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/messages/msg_tables.h"
#include "host/core/host_settings.h"

int32_t g_msg_language = -1;
const MsgTableHeader* g_msg_header = nullptr;
MsgGetter g_msg_getter_slot = nullptr;
MsgLanguageFileState g_msg_language_file = {{0, 0, 0}, 0xFFFF};

namespace {

// Text n of one table through the getter slot; null when n is out of its
// range or it has no text.
const char* table_text(const MsgTableHeader& h, int32_t n) {
  if (n < h.first || n > h.last) return nullptr;
  if (MsgGetter g = msg_getter_of(h.getter)) g_msg_getter_slot = g;
  return g_msg_getter_slot ? g_msg_getter_slot(n) : nullptr;
}

void copy_checked(MsgText* out, const char* text, uint16_t code_page) {
  if (msg_text_length(text, code_page, kMsgTextMax) > kMsgTextMax) {
    std::memcpy(out->text, kMsgErrorText, sizeof kMsgErrorText);
  } else {
    size_t n = strnlen(text, kMsgTextMax);  // bytes: a message ends at its first 0 (msg_text_char_bytes)
    std::memcpy(out->text, text, n);
    out->text[n] = 0;
  }
  out->code_page = code_page;
}
}  // namespace

namespace {
// Whether any of the n bytes is 0x7F or above (every lead byte is), eight
// at a time: the low seven bits plus one reach bit 7 only from 0x7F.
bool any_high_byte(const uint8_t* p, size_t n) {
  constexpr uint64_t kLow = 0x7F7F7F7F7F7F7F7Full, kOne = 0x0101010101010101ull, kTop = 0x8080808080808080ull;
  for (size_t at = 0; at < n; at += 8) {
    uint64_t w = 0;
    std::memcpy(&w, p + at, n - at < 8 ? n - at : 8);
    if ((((w & kLow) + kOne) | w) & kTop) return true;
  }
  return false;
}
}  // namespace

int msg_text_length(const char* text, uint16_t code_page, int cap) {
  if (cap < 0) return 0;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
  // Up to the 0 or one past the cap; without a lead byte before it (most
  // texts) that is the length.
  const size_t ends = strnlen(text, static_cast<size_t>(cap) + 1);  // bytes: lead bytes are walked below
  if (code_page != 0 || !any_high_byte(p, ends)) return static_cast<int>(ends);
  int n = 0;
  while (n <= cap && p[n]) n += str_is_lead_byte(p[n]) ? 2 : 1;
  return n;
}

char* msg_get_from(int32_t n, MsgText* out, int32_t* language) {
  // A number without a text leaves an empty one, never stale bytes.
  out->code_page = 0;
  out->text[0] = 0;
  if (language) *language = -1;
  if (g_msg_language < 0 || !g_msg_header) return nullptr;
  const MsgTableHeader* h = g_msg_header;
  int32_t from = g_msg_language;
  const char* text = table_text(*h, n);
  if (!text) {
    h = &kMsgLanguageHeaders[0];
    from = 0;
    text = table_text(*h, n);
  }
  if (!text) return nullptr;
  copy_checked(out, text, h->code_page);
  if (language) *language = from;
  return out->text;
}

char* msg_get(int32_t n, MsgText* out) { return msg_get_from(n, out, nullptr); }

int msg_get_ptr(int32_t n, const char** text) {
  const char* t = nullptr;
  if (g_msg_language >= 0 && g_msg_header) t = table_text(*g_msg_header, n);
  if (!t) t = table_text(kMsgLanguageHeaders[0], n);
  if (text) *text = t;
  return t ? 1 : 0;
}

char* msg_copy_text(const char* const* record, char* destination) {
  const char* text = record ? *record : nullptr;
  if (!text) {
    destination[0] = 0;
    return destination;
  }
  MsgText t;
  copy_checked(&t, text, 0);
  std::memcpy(destination, t.text, std::strlen(t.text) + 1);  // bytes: copy_checked ended it
  return destination;
}

uint16_t msg_current_code_page() {
  if (g_msg_language < 0 || !g_msg_header) return 0;
  if (table_text(*g_msg_header, 0)) return g_msg_header->code_page;
  if (table_text(kMsgLanguageHeaders[0], 0)) return kMsgLanguageHeaders[0].code_page;
  return 0;
}

int msg_select_font(uint32_t code_page) {
  switch (code_page) {
    case 0: font_clear_fetchers(); return 1;
    case 932: font_install_sjis_fetchers(); return 1;
    case 936: font_install_gb_fetchers(); return 1;
    default: return 0;
  }
}

int msg_set_language(int32_t index) {
  if (index < 0 || index >= kMsgLanguageCount) return 0;
  g_msg_language = index;
  g_msg_header = &kMsgLanguageHeaders[index];
  return 1;
}

void msg_init_language() {
  uint32_t region = host_region.load();
  msg_set_language(region == REGION_FRANCE ? 3 : region == REGION_CHINA ? 5 : 0);
  g_msg_language_file = {{0, 0, 0}, 0xFFFF};
}

int msg_language_header(int32_t index, MsgLanguageInfo* out) {
  if (index < 0 || index >= kMsgLanguageCount || !out) return 0;
  const MsgTableHeader& h = kMsgLanguageHeaders[index];
  *out = {h.version, h.first, h.last, h.code_page};
  return 1;
}

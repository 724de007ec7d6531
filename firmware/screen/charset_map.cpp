#include "firmware/screen/charset_map.h"

#include <cstdio>

#include "firmware/screen/calcstring/calc_string.h"

namespace {
const CharsetRow* find(unsigned code) {
  unsigned lo = 0, hi = kCharsetRowCount;
  while (lo < hi) {
    unsigned mid = (lo + hi) / 2;
    if (kCharsetRows[mid].code < code) lo = mid + 1;
    else hi = mid;
  }
  return lo < kCharsetRowCount && kCharsetRows[lo].code == code ? &kCharsetRows[lo] : nullptr;
}

}  // namespace

const char32_t* charset_code_to_unicode(unsigned code) {
  const CharsetRow* r = find(code);
  return r ? r->cps : nullptr;
}

const char* charset_code_to_utf8(unsigned code) {
  const CharsetRow* r = find(code);
  return r ? r->utf8 : nullptr;
}

unsigned charset_unicode_to_code(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F && find(cp) && find(cp)->cps[0] == cp) return cp;
  auto rank = [](unsigned code) { return (code >> 8) == 0xE5 || (code >> 8) == 0xE6 ? 0 : 1; };
  unsigned best = 0;
  for (unsigned i = 0; i < kCharsetRowCount; ++i) {
    const CharsetRow& r = kCharsetRows[i];
    if (r.cps[0] != cp || r.cps[1] != 0) continue;
    if (!best || rank(r.code) < rank(best)) best = r.code;  // rows are sorted: the first of a rank is the lowest
  }
  return best;
}

std::string charset_to_utf8(const uint8_t* text, CharsetStyle style) {
  std::string out;
  if (!text) return out;
  for (const uint8_t* p = text; *p;) {
    unsigned code = *p++;
    if (str_is_lead_byte(static_cast<uint8_t>(code))) code = code << 8 | *p++;
    const char* u = charset_code_to_utf8(code);
    if (style == CharsetStyle::trace && (code == '\\' || code == '"')) {
      out += '\\';
      out += static_cast<char>(code);
    } else if (u) {
      out += u;
    } else if (style == CharsetStyle::trace) {
      char buf[12];
      std::snprintf(buf, sizeof buf, "\\{%04X}", code);
      out += buf;
    } else {
      out += "\xEF\xBF\xBD";
    }
  }
  return out;
}

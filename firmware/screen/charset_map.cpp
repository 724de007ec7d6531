/*
 * Translates between calculator character codes and Unicode text in both directions, using one
 * table sorted by code. Going out, a string is walked code by code and each code is looked up by
 * binary search. Coming in, UTF-8 is decoded and checked one character at a time, then the table
 * is scanned for a code showing that character. The table is only read, so calls share no changing
 * state.
 */
#include "firmware/screen/charset_map.h"

#include <cstdio>
#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"

namespace {
// Narrows to the first row whose code is not below the wanted one, then tests it for equality.
// This relies on the rows staying sorted by code.
const CharsetRow* find(unsigned code) {
  unsigned lo = 0, hi = kCharsetRowCount;
  while (lo < hi) {
    unsigned mid = (lo + hi) / 2;
    if (kCharsetRows[mid].code < code) lo = mid + 1;
    else hi = mid;
  }
  return lo < kCharsetRowCount && kCharsetRows[lo].code == code ? &kCharsetRows[lo] : nullptr;
}

// Calls take(code) for each character of a CalcString (a lead byte takes
// the next byte, even a 0) until it returns false. A null text has none.
template <class Take>
void walk_codes(const uint8_t* text, Take take) {
  for (const uint8_t* p = text; p && *p;) {
    unsigned code = *p++;
    if (str_is_lead_byte(static_cast<uint8_t>(code))) code = code << 8 | *p++;
    if (!take(code)) return;
  }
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
  // The row is checked first because an ASCII code may show a different character; then the scan
  // below decides.
  if (cp >= 0x20 && cp < 0x7F && find(cp) && find(cp)->cps[0] == cp) return cp;
  auto rank = [](unsigned code) { return (code >> 8) == 0xE5 || (code >> 8) == 0xE6 ? 0 : 1; };
  unsigned best = 0;
  for (unsigned i = 0; i < kCharsetRowCount; ++i) {
    const CharsetRow& r = kCharsetRows[i];
    // A row of several code points cannot stand for one character, so it is passed over.
    if (r.cps[0] != cp || r.cps[1] != 0) continue;
    if (!best || rank(r.code) < rank(best)) best = r.code;  // rows are sorted: the first of a rank is the lowest
  }
  return best;
}

unsigned charset_utf8_decode(const uint8_t* p, size_t n, char32_t* cp) {
  if (n == 0) return 0;
  const uint8_t b = p[0];
  unsigned length;
  char32_t v;
  if (b < 0x80) {
    *cp = b;
    return 1;
  } else if (b >= 0xC2 && b <= 0xDF) {
    length = 2, v = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3, v = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4, v = b & 0x07;
  } else {
    return 0;
  }
  if (n < length) return 0;
  for (unsigned i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    v = v << 6 | (p[i] & 0x3F);
  }
  // Smallest value each length may carry, indexed by length. E0 80 80 decodes to 0, below 0x800,
  // and is refused as overlong, while E2 82 AC gives 0x20AC and passes.
  static const char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (v < kLeast[length] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  *cp = v;
  return length;
}

unsigned charset_utf8_encode(char32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  const unsigned length = cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
  static const uint8_t kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
  // Fills from the last byte back, six bits at a time, so what remains of cp fits beside the lead
  // bits. 0x20AC writes AC, then 82, then E2.
  for (unsigned i = length - 1; i > 0; --i, cp >>= 6) out[i] = static_cast<char>(0x80 | (cp & 0x3F));
  out[0] = static_cast<char>(kLead[length] | cp);
  return length;
}

unsigned charset_utf8_to_code(const uint8_t* p, size_t n, unsigned* length) {
  char32_t cp = 0;
  *length = charset_utf8_decode(p, n, &cp);
  return *length ? charset_unicode_to_code(cp) : 0;
}

std::string charset_utf8_to_calc(const std::string& utf8, char missing, bool* complete) {
  std::string out;
  bool all = true;
  const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
  for (size_t i = 0; i < utf8.size();) {
    // 0x7F is ASCII but also a lead byte, so copying it would swallow the character after it.
    if (bytes[i] < 0x80 && !str_is_lead_byte(bytes[i])) {
      out += utf8[i++];
      continue;
    }
    unsigned length = 0;
    const unsigned code = charset_utf8_to_code(bytes + i, utf8.size() - i, &length);
    // A valid character without a code is skipped whole and yields one `missing`; a malformed byte
    // advances by one, so the loop always moves on.
    i += length ? length : 1;
    if (code >= 0x80 && code <= 0xFF && !str_is_lead_byte(static_cast<uint8_t>(code))) {
      out += static_cast<char>(code);
    } else if (code > 0xFF && str_is_lead_byte(static_cast<uint8_t>(code >> 8)) && (code & 0xFF) != 0) {
      out += static_cast<char>(code >> 8);
      out += static_cast<char>(code & 0xFF);
    } else {
      // No code, or one that is plain ASCII: the name would not read back.
      out += missing;
      all = false;
    }
  }
  if (complete) *complete = all;
  return out;
}

unsigned charset_code_utf8(unsigned code, char* out) {
  const char* u = charset_code_to_utf8(code);
  if (!u) u = "\xEF\xBF\xBD";
  const size_t n = std::strlen(u);  // utf-8
  std::memcpy(out, u, n);
  return static_cast<unsigned>(n);
}

size_t charset_calc_to_utf8(const uint8_t* text, char* out, size_t capacity) {
  if (capacity == 0) return 0;
  size_t n = 0;
  walk_codes(text, [&](unsigned code) {
    // Preloaded with the byte itself for the plain case; otherwise charset_code_utf8 overwrites
    // it.
    char u[kCharsetUtf8Max] = {static_cast<char>(code)};
    const bool plain = code <= 0xFF && charset_byte_is_plain(static_cast<uint8_t>(code));
    const unsigned len = plain ? 1 : charset_code_utf8(code, u);
    // Stops at the first character that does not fit, even if a later, shorter one would, so the
    // output is an unbroken beginning of the text.
    if (n + len > capacity - 1) return false;
    std::memcpy(out + n, u, len);
    n += len;
    return true;
  });
  out[n] = 0;
  return n;
}

std::string charset_to_utf8(const uint8_t* text, CharsetStyle style) {
  std::string out;
  walk_codes(text, [&](unsigned code) {
    const char* u = charset_code_to_utf8(code);
    // Tested before the table, so a backslash in the text cannot be mistaken for the start of a
    // \{XXXX} escape.
    if (style == CharsetStyle::trace && (code == '\\' || code == '"')) {
      out += '\\';
      out += static_cast<char>(code);
    } else if (u) {
      out += u;  // utf-8
    } else if (style == CharsetStyle::trace) {
      char buf[12];
      std::snprintf(buf, sizeof buf, "\\{%04X}", code);
      out += buf;  // ascii
    } else {
      out += "\xEF\xBF\xBD";
    }
    return true;
  });
  return out;
}

#pragma once
// The charset map: calculator character codes to Unicode, for the host
// (window title, file names) and the traces. Built from
// tools/charset/charset.tsv at build time. A code without a row has no
// Unicode counterpart.
#include <cstdint>
#include <string>

struct CharsetRow {
  uint16_t code;
  char32_t cps[4];   // one to three code points, then 0
  const char* utf8;  // the same text in UTF-8
};

extern const CharsetRow kCharsetRows[];  // sorted by code
extern const unsigned kCharsetRowCount;

// The code points of a code (0-terminated), or null when it has no row.
const char32_t* charset_code_to_unicode(unsigned code);
// The UTF-8 text of a code, or null when it has no row.
const char* charset_code_to_utf8(unsigned code);

// The calculator code of one Unicode character, 0 when the calculator has
// none. Where several codes show the character, a printable ASCII character
// is its own code, else the character pages 0xE5 and 0xE6 win (what the
// CHAR menu inserts) over tokens and small-font forms.
unsigned charset_unicode_to_code(char32_t cp);

enum class CharsetStyle {
  plain,  // a code without a row becomes U+FFFD
  trace,  // backslash and double quote are escaped; a code without a row becomes \{XXXX}
};

// A CalcString (lead bytes 0x7F, 0xE5, 0xE6, 0xE7, 0xF7, 0xF9 take the next
// byte, even a 0) as UTF-8. A null text gives "".
std::string charset_to_utf8(const uint8_t* text, CharsetStyle style = CharsetStyle::plain);

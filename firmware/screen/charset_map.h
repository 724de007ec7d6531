#pragma once
// The charset map: calculator character codes to Unicode, for the host
// (window title, file names) and the traces. Built from
// tools/charset/charset.tsv at build time. A code without a row has no
// Unicode counterpart.
#include <cstddef>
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

// Bytes of the longest UTF-8 text of a code.
constexpr unsigned kCharsetUtf8Max = 12;

// One UTF-8 character at p (n bytes there): its code point into *cp and its
// length; 0 for a malformed, overlong, surrogate or cut-off sequence.
unsigned charset_utf8_decode(const uint8_t* p, size_t n, char32_t* cp);
// The UTF-8 bytes of code point cp (at most U+10FFFF) into out, no
// terminator: 1 to 4. Returns the length.
unsigned charset_utf8_encode(char32_t cp, char* out);
// The calculator code of the UTF-8 character at p (n bytes there), with its
// length in *length; 0 when the bytes are no UTF-8 character (*length 0) or
// the calculator has no code for it.
unsigned charset_utf8_to_code(const uint8_t* p, size_t n, unsigned* length);
// The UTF-8 text of one code into out (kCharsetUtf8Max bytes at most, no
// terminator); a code without a row becomes U+FFFD. Returns its length.
unsigned charset_code_utf8(unsigned code, char* out);
// True for the bytes a CalcString and its UTF-8 text share: printable ASCII
// and the control bytes below 0x10 (line ends, tabs), which a text handed
// to a PC program keeps as they are.
inline bool charset_byte_is_plain(uint8_t b) { return b < 0x10 || (b >= 0x20 && b < 0x7F); }
// A CalcString as UTF-8 text for a PC program (plain bytes as they are,
// every other character by the charset map) into out: whole characters
// only, at most capacity - 1 bytes and a terminator. Returns the bytes
// written.
size_t charset_calc_to_utf8(const uint8_t* text, char* out, size_t capacity);

// UTF-8 text (a host file name, a name from a PC program) as CalcString
// bytes: ASCII as it is, every other character by its calculator code (one
// byte or two); a character the calculator lacks (DEL, a lead byte, among
// them), and each byte that begins no UTF-8 character, becomes `missing`. *complete (when given) tells
// whether nothing did.
std::string charset_utf8_to_calc(const std::string& utf8, char missing, bool* complete = nullptr);

enum class CharsetStyle {
  plain,  // a code without a row becomes U+FFFD
  trace,  // backslash and double quote are escaped; a code without a row becomes \{XXXX}
};

// A CalcString (lead bytes 0x7F, 0xE5, 0xE6, 0xE7, 0xF7, 0xF9 take the next
// byte, even a 0) as UTF-8. A null text gives "".
std::string charset_to_utf8(const uint8_t* text, CharsetStyle style = CharsetStyle::plain);

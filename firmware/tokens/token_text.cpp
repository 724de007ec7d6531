/*
 * Turns token codes into display text. input_token_text looks up one name through tok_page_of; the
 * width, fixed-width and appending functions build on it, each expanding a token into a zeroed
 * scratch buffer first. Widths count characters while copies count bytes, so small helpers convert
 * between the two. path_display_name stands apart and works on a 16-bit path.
 */
#include "firmware/tokens/token_text.h"

#include <cstring>

#include "firmware/kernel/kern_state.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/tokens/token_table.h"

namespace {
constexpr unsigned kConversionArrow = 0x7F57;

// The code of the token at p and the bytes it takes. The byte after a lead
// byte belongs to the token even when it is 0.
unsigned token_at(const char* p, int* bytes) {
  uint8_t b = static_cast<uint8_t>(p[0]);
  if (str_is_lead_byte(b)) {
    *bytes = 2;
    return b << 8 | static_cast<uint8_t>(p[1]);
  }
  *bytes = 1;
  return b;
}

// Characters of a CalcString, a two-byte character counting once.
int char_count(const char* s) {
  int n = 0;
  for (const char* p = s; *p; ++n) p += str_is_lead_byte(static_cast<uint8_t>(*p)) ? 2 : 1;
  return n;
}

// The bytes of the first `chars` characters of s.
int prefix_bytes(const char* s, int chars) {
  const char* p = s;
  for (int k = 0; k < chars && *p; ++k) p += str_is_lead_byte(static_cast<uint8_t>(*p)) ? 2 : 1;
  return static_cast<int>(p - s);
}
}  // namespace

char* input_token_text(char* dst, unsigned code) {
  int page = tok_page_of(code);
  if (page < 0) return dst;
  unsigned low = code & 0xFF;
  bool hidden = (page == 6 && g_token_unit_switch[low]) || code == kConversionArrow;
  if (hidden && !kern_exam_masked_flag()) {
    std::strcpy(dst, "@");  // ascii
    return dst;
  }
  const TokenNameRecord& r = g_token_names[page][low];
  str_copy(dst, g_token_name_pool + r.name);
  if (r.flags & kTokenFlagBlank) str_cat(dst, " ");
  return dst;
}

int tok_display_width(unsigned code) {
  // Zeroed because a code without a page leaves the buffer untouched; such a code then has width
  // 0.
  char text[kTokenTextSize] = {};
  return char_count(input_token_text(text, code));
}

char* input_tokens_to_text(char* dst, const char* tokens, int width) {
  dst[0] = 0;
  if (width < 1) return dst;
  int left = width;
  char* end = dst;
  const char* p = tokens;
  while (p && *p && left > 0) {
    int bytes = 0;
    unsigned code = token_at(p, &bytes);
    p += bytes;
    char name[kTokenTextSize] = {};
    input_token_text(name, code);
    int chars = char_count(name);
    int take = chars > left ? left : chars;
    // A column limit must become a byte count without splitting a character: three characters of
    // which one takes two bytes copy 4 bytes but use 3 columns.
    int n = prefix_bytes(name, take);
    std::memcpy(end, name, static_cast<size_t>(n));
    end += n;
    left -= take;
    if (chars > take) break;
  }
  while (left-- > 0) *end++ = ' ';
  *end = 0;
  return dst;
}

char* input_tokens_to_text_n(char* dst, const char* tokens, int limit) {
  const size_t start = static_cast<size_t>(str_length(dst));
  size_t added = 0;
  const char* p = tokens;
  while (p && *p) {
    int bytes = 0;
    unsigned code = token_at(p, &bytes);
    p += bytes;
    char name[kTokenTextSize] = {};
    input_token_text(name, code);
    const size_t n = static_cast<size_t>(str_length(name));
    // A name that does not fit is dropped whole and ends the loop, even if a later one is shorter.
    // With limit 10 and 6 bytes added, a 3-byte name fits (9) and a 4-byte name does not.
    if (static_cast<long>(added + n) >= limit) break;
    // The extra byte copies the terminator, so dst is a complete string after each name and the
    // next one overwrites it.
    std::memcpy(dst + start + added, name, n + 1);
    added += n;
  }
  return dst;
}

int path_display_name(const uint16_t* path, char* dst, int capacity) {
  // Low bytes of the 16-bit units, as the storage layer narrows a path.
  char narrow[512];
  // A null path skips the loop and yields the empty name.
  int n = 0;
  for (; path && path[n] != 0 && path[n] != 0xFFFF && n < static_cast<int>(sizeof narrow) - 1; ++n)
    narrow[n] = static_cast<char>(path[n] & 0xFF);
  narrow[n] = 0;
  const char* name = std::strrchr(narrow, '\\');  // path
  name = name ? name + 1 : narrow;
  char cut[13];
  int k = 0;
  while (k < 12 && name[k] && static_cast<uint8_t>(name[k]) != 0xFF) {
    cut[k] = name[k];
    ++k;
  }
  cut[k] = 0;
  if (capacity < 1) return 1;
  // One byte stays reserved for the terminator: capacity 5 and an 8-byte name store 4 bytes and
  // return 5.
  int len = k < capacity - 1 ? k : capacity - 1;
  std::memcpy(dst, cut, static_cast<size_t>(len));
  dst[len] = 0;
  return len + 1;
}

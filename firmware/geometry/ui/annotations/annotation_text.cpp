#include "firmware/geometry/ui/annotations/annotation_text.h"

#include <cstdint>
#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"

size_t annotation_text_fit(const char* text, size_t max) {
  size_t n = 0;
  if (!text) return 0;
  while (text[n]) {
    const bool pair = str_is_lead_byte(static_cast<uint8_t>(text[n]));
    // A lead byte at the very end has no character to complete.
    if (pair && !text[n + 1]) break;
    const size_t step = pair ? 2 : 1;
    if (n + step > max) break;
    n += step;
  }
  return n;
}

void annotation_text_copy(char* out, const char* text, size_t max) {
  const size_t n = annotation_text_fit(text, max);
  if (n) std::memmove(out, text, n);
  out[n] = 0;
}

bool text_append_limited(char* dest, const char* source, size_t max) {
  const size_t have = annotation_text_fit(dest, max);
  dest[have] = 0;
  // The source's whole characters, measured as the destination's are.
  const size_t add = annotation_text_fit(source, SIZE_MAX);
  if (have + add <= max) {
    if (add) std::memcpy(dest + have, source, add);
    dest[have + add] = 0;
    return true;
  }
  if (max < 2) return false;
  // The whole characters that fit before the ellipsis.
  size_t end = have + annotation_text_fit(source, max - have);
  std::memcpy(dest + have, source, end - have);
  dest[end] = 0;
  size_t at = max - 2;
  // Where byte max - 2 is the second byte of a character, one earlier.
  size_t i = 0;
  while (i < at && i < end) i += str_is_lead_byte(static_cast<uint8_t>(dest[i])) ? 2 : 1;
  if (i > at) at -= 1;
  if (at > end) at = end;  // a source that ended early
  dest[at] = static_cast<char>(0xE6);
  dest[at + 1] = static_cast<char>(0x91);
  dest[at + 2] = 0;
  return false;
}

#pragma once
// Stand-in for the string library's str_copy_n until firmware/screen has it:
// copies at most `limit` bytes of a calculator string and never splits a
// two-byte character (a lead byte that would be the last byte becomes 0).
#include <cstdint>

inline bool standin_is_lead_byte(uint8_t b) {
  return b == 0x7F || b == 0xE5 || b == 0xE6 || b == 0xE7 || b == 0xF7 || b == 0xF9;
}

inline uint8_t* standin_str_copy_n(uint32_t limit, uint8_t* dst, const uint8_t* src) {
  if (!dst) return nullptr;
  if (!src) {
    if (limit > 0) dst[0] = 0;
    return nullptr;
  }
  uint8_t* d = dst;
  while (*src) {
    if (limit == 0) return dst;
    if (standin_is_lead_byte(*src)) {
      if (limit < 2) {
        *d = 0;
        return dst;
      }
      *d++ = *src++;
      *d++ = *src++;
      limit -= 2;
    } else {
      *d++ = *src++;
      limit -= 1;
    }
  }
  if (limit > 0) *d = 0;
  return dst;
}

// Length in bytes; a 0 after a lead byte belongs to its character.
inline uint32_t standin_str_length(const uint8_t* s) {
  if (!s) return 0;
  uint32_t n = 0;
  while (s[n]) n += standin_is_lead_byte(s[n]) ? 2 : 1;
  return n;
}

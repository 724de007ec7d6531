// Small digit-text helpers for the exact forms: ASCII digits and separators.
#include <cstring>

#include "firmware/number/text/num_text.h"

uint16_t num_text_copy(const char* src, char* dst, size_t cap) {
  size_t n = std::strlen(src);  // ascii: digits
  if (n + 1 > cap) return 3;
  std::memmove(dst, src, n + 1);
  return 0;
}

uint16_t num_text_append(const char* src, char* dst, size_t cap) {
  size_t have = strnlen(dst, cap);  // ascii: digits
  if (have == cap) return 3;        // no zero byte inside the buffer
  size_t n = std::strlen(src);      // ascii: digits
  if (have + n + 1 > cap) return 3;
  std::memmove(dst + have, src, n + 1);
  return 0;
}

uint16_t num_text_pad_zeros(const char* src, char* dst, size_t cap, int width) {
  size_t n = std::strlen(src);  // ascii: digits
  size_t zeros = width > 0 && static_cast<size_t>(width) > n ? static_cast<size_t>(width) - n : 0;
  if (zeros + n + 1 > cap) return 3;
  std::memmove(dst + zeros, src, n + 1);
  std::memset(dst, '0', zeros);
  return 0;
}

uint16_t num_text_from_int(int32_t n, char* dst, size_t cap) {
  if (n < 0) return 3;
  char digits[11];
  int k = 0;
  do {
    digits[k++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  if (static_cast<size_t>(k) + 1 > cap) return 3;
  for (int i = 0; i < k; ++i) dst[i] = digits[k - 1 - i];
  dst[k] = 0;
  return 0;
}

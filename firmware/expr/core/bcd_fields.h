#pragma once
// The fields of a stored real as the evaluator reads and writes them:
// the exponent + 100 (three BCD nibbles, the first with 5 added when
// negative) and the 15 mantissa digits D1..D15 (nibbles 3..17).
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

inline bool bcd_negative(const BcdReal* r) { return (r->bytes[0] >> 4) >= 5 && r->bytes[0] != 0xF0; }
inline int bcd_biased_exponent(const BcdReal* r) {
  const int s = r->bytes[0] >> 4;
  return (s >= 5 ? s - 5 : s) * 100 + (r->bytes[0] & 0x0F) * 10 + (r->bytes[1] >> 4);
}
inline void bcd_set_biased_exponent(BcdReal* r, int e, bool negative) {
  r->bytes[0] = static_cast<uint8_t>(((e / 100) + (negative ? 5 : 0)) << 4 | (e / 10 % 10));
  r->bytes[1] = static_cast<uint8_t>((e % 10) << 4 | (r->bytes[1] & 0x0F));
}
inline int bcd_digit(const BcdReal* r, int k) {
  const int nibble = k + 2;
  const uint8_t b = r->bytes[nibble / 2];
  return nibble % 2 ? b & 0x0F : b >> 4;
}
inline void bcd_set_digit(BcdReal* r, int k, int d) {
  const int nibble = k + 2;
  uint8_t& b = r->bytes[nibble / 2];
  b = nibble % 2 ? static_cast<uint8_t>((b & 0xF0) | d) : static_cast<uint8_t>((b & 0x0F) | d << 4);
}

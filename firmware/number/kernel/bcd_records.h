// The two decimal records the number library computes on, and byte-level
// accessors for them. Records are plain byte arrays: every multi-byte field
// is read and written through the helpers below, never by casting.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

// Working form (12 bytes): tag nibble and D1 in byte 0, D2..D15 in bytes 1-7,
// two guard bytes (8-9), exponent word (10-11, little-endian).
struct BcdWork {
  uint8_t bytes[12];
};

// Extended form of the kernel (16 bytes): 24 nibbles in bytes 0-11 (nibble 0
// is the tag position, which takes a carry during arithmetic; nibbles 1-23
// are D1..D23), exponent word (12-13), two bytes of kernel working space.
struct BcdExt {
  uint8_t bytes[16];
};

static_assert(sizeof(BcdWork) == 12 && sizeof(BcdExt) == 16);

// Exponent word: four BCD digits of e + 1000, plus 0x5000 when negative.
constexpr uint16_t kBcdSignBit = 0x5000;
constexpr uint16_t kBcdExpOne = 0x1000;  // exponent 0, positive

// Tags (high nibble of byte 0).
constexpr uint8_t kBcdTagNumber = 0x0;
constexpr uint8_t kBcdTagInfinity = 0x4;
constexpr uint8_t kBcdTagUndefined = 0x8;
constexpr uint8_t kBcdTagTrue = 0x9;
constexpr uint8_t kBcdTagFalse = 0xA;
constexpr uint8_t kBcdTagError = 0xF;

// Classes returned by bcd_classify / bcd_classify_ext.
constexpr int kBcdClassTrue = 0;
constexpr int kBcdClassFalse = 1;
constexpr int kBcdClassPlusInf = 2;
constexpr int kBcdClassMinusInf = 3;
constexpr int kBcdClassFinite = 4;
constexpr int kBcdClassUndefined = 5;
constexpr int kBcdClassError = 240;

inline uint16_t bcd_load_u16le(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline void bcd_store_u16le(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
// Big-endian words as one load or store (the byte order swapped in a
// register on a little-endian host): every operation moves its digit words.
inline uint32_t bcd_load_u32be(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return std::endian::native == std::endian::little ? __builtin_bswap32(v) : v;
}
inline void bcd_store_u32be(uint8_t* p, uint32_t v) {
  if (std::endian::native == std::endian::little) v = __builtin_bswap32(v);
  std::memcpy(p, &v, 4);
}

// Nibble i of a digit sequence (nibble 0 = high nibble of byte 0).
inline unsigned bcd_nibble(const uint8_t* digits, int i) {
  uint8_t b = digits[i >> 1];
  return (i & 1) ? (b & 0x0F) : (b >> 4);
}
inline void bcd_set_nibble(uint8_t* digits, int i, unsigned v) {
  uint8_t& b = digits[i >> 1];
  b = (i & 1) ? static_cast<uint8_t>((b & 0xF0) | (v & 0x0F))
              : static_cast<uint8_t>((b & 0x0F) | ((v & 0x0F) << 4));
}

inline uint8_t* bcd_exp_ptr(BcdWork* x) { return x->bytes + 10; }
inline const uint8_t* bcd_exp_ptr(const BcdWork* x) { return x->bytes + 10; }
inline uint8_t* bcd_exp_ptr(BcdExt* x) { return x->bytes + 12; }
inline const uint8_t* bcd_exp_ptr(const BcdExt* x) { return x->bytes + 12; }

inline uint16_t bcd_exp_word(const BcdWork* x) { return bcd_load_u16le(x->bytes + 10); }
inline uint16_t bcd_exp_word(const BcdExt* x) { return bcd_load_u16le(x->bytes + 12); }
inline void bcd_set_exp_word(BcdWork* x, uint16_t w) { bcd_store_u16le(x->bytes + 10, w); }
inline void bcd_set_exp_word(BcdExt* x, uint16_t w) { bcd_store_u16le(x->bytes + 12, w); }

inline unsigned bcd_tag(const BcdWork* x) { return x->bytes[0] >> 4; }
inline unsigned bcd_tag(const BcdExt* x) { return x->bytes[0] >> 4; }

// Digit word i (0..2) of an extended record: nibbles 8i..8i+7, first nibble on top.
inline uint32_t bcd_digit_word(const BcdExt* x, int i) { return bcd_load_u32be(x->bytes + 4 * i); }
inline void bcd_set_digit_word(BcdExt* x, int i, uint32_t w) { bcd_store_u32be(x->bytes + 4 * i, w); }

inline bool bcd_word_negative(uint16_t w) { return w >= kBcdSignBit; }

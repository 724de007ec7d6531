#pragma once
// The key sequences that type one byte of a dropped script on the case:
// the first record with the byte wins. A printable byte without one ("|")
// goes in as its code (input_key_from_file.cpp).
#include <cstddef>
#include <cstdint>

constexpr int kCharKeyMax = 30;

// A key is a matrix position written as column * 16 + row; a sequence ends
// at its first 0 or after kCharKeyMax keys.
struct CharKeyRecord {
  uint8_t character;
  uint16_t keys[kCharKeyMax];
};

extern const CharKeyRecord CharKeyTable[];
extern const size_t kCharKeyTableSize;

// The first record of `character`, or null.
const CharKeyRecord* char_key_record(uint8_t character);

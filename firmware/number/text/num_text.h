// Number text: the fixed 22-character text of a working value (the answer
// record of the key log), the decimal text reader, and the small digit-text
// helpers of the exact forms. Texts are bytes ending with a zero byte.
//
// Every writer takes the capacity of its destination (bytes, the zero byte
// included) and returns 3 without writing when the text would not fit.
#pragma once
#include <cstddef>
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"
#include "firmware/number/stored/bcd_real.h"

constexpr size_t kNumTextLen = 22;  // characters; the buffer needs one more

// The 22-character text of value and its zero byte. Returns 3 for an error
// value (text "ERROR"), else 0; 3 also when cap < 23 (nothing written).
uint16_t num_work_to_text(const BcdWork* value, char* out, size_t cap);

// Reads decimal text up to its zero byte or len bytes, whichever comes first;
// a byte the reader does not know ends the text. Returns 1.
int num_parse_text(const char* text, BcdWork* out, size_t len = SIZE_MAX);
// A stored real from decimal text read as num_parse_text reads it (constants
// written in the source).
BcdReal num_real_from_text(const char* text);

uint16_t num_text_copy(const char* src, char* dst, size_t cap);
uint16_t num_text_append(const char* src, char* dst, size_t cap);
// Zero digits up to `width` characters in all (none when src is as long),
// then src.
uint16_t num_text_pad_zeros(const char* src, char* dst, size_t cap, int width);
// The decimal digits of n; 3 and nothing written when n < 0.
uint16_t num_text_from_int(int32_t n, char* dst, size_t cap);

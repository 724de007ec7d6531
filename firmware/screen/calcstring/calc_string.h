#pragma once
// The calculator's string library. A CalcString is bytes ending with 0 in
// which a lead byte (0x7F, 0xE5, 0xE6, 0xE7, 0xF7, 0xF9) and the byte after
// it, whatever its value (a 0 included), make one two-byte character whose
// code is lead * 256 + second byte. Every operation works on caller-owned
// buffers, allocates nothing and reports no errors.
#include <cstddef>
#include <cstdint>

inline int str_is_lead_byte(uint8_t b) {
  return b == 0x7F || b == 0xE5 || b == 0xE6 || b == 0xE7 || b == 0xF7 || b == 0xF9;
}
inline int str_is_lead_byte_b(uint8_t b) { return str_is_lead_byte(b); }
// Xmin (0x7F 0x00) and If (0xF7 0x00) are the two-byte characters whose
// second byte is 0: any other lead byte before a 0 is half a character.
inline int str_is_zero_second_lead(uint8_t b) { return b == 0x7F || b == 0xF7; }

// 1 when `p` is not a lead byte and the byte before it is one.
int str_is_trail_byte(const char* p);
int str_is_trail_byte_b(const char* p);
// 1: the byte at `index` is a lead byte; 2: the byte before it is; else 0.
int str_byte_kind(const char* s, int index);

// Length in bytes without the terminator; null gives 0.
int str_length(const char* s);
int str_length_unchecked(const char* s);
// str_length of a token string held as unsigned bytes.
inline size_t str_length_bytes(const uint8_t* s) {
  return static_cast<size_t>(str_length(reinterpret_cast<const char*>(s)));
}
// Length in bytes of the text in a buffer of `size` bytes from outside (a
// file, a stored item, a fuzzer): never reads at or past s + size. A lead
// byte whose second byte would be the buffer's last byte (its terminator) or
// lie past it ends the text before it, so Xmin (0x7F 0x00) or If (0xF7 0x00)
// cut off by the end never take the terminator; a text with no terminator
// inside the buffer measures `size`. Null or size <= 0 gives 0.
int str_length_n(const char* s, int size);
// Copies a text into a buffer of `size` bytes (size >= 1), two-byte
// characters whole (Xmin's second byte 0 is no terminator) and always
// terminated: a text longer than size - 1 bytes is cut after its last whole
// character that fits. The source is read as str_length_n reads a buffer of
// `size` bytes. Returns the bytes copied without the terminator.
int str_copy_text(char* dst, int size, const char* src);
// Of a text of `length` bytes (whole characters), the bytes that fit in
// `room` bytes without splitting a two-byte character.
int str_fit_length(const char* s, int length, int room);
// Number of characters; the _safe form gives 0 for null.
int str_char_count(const char* s);
int str_char_count_safe(const char* s);

// Copies with the terminator; a null source gives an empty destination.
char* str_copy(char* dst, const char* src);
char* str_copy_unchecked(char* dst, const char* src);
// Appends `src` at the end of `dst` and terminates it.
char* str_cat(char* dst, const char* src);
char* str_cat_unchecked(char* dst, const char* src);
// Copies at most `limit` bytes and never splits a two-byte character: a
// character that does not fit whole leaves a 0 in its place; when the limit
// runs out exactly, no terminator is written. Null destination: null; null
// source: the destination is made empty (when limit > 0) and null returned.
char* str_copy_n(int limit, char* dst, const char* src);
// Copies `count` bytes forwards: 16 bytes a step when both addresses are
// multiples of 4 and count is above 15, then 4 bytes a step, then bytes.
void str_mem_copy(void* dst, const void* src, int count);

// -1, 0 or 1, unsigned bytes, over the shorter length + 1.
int str_compare(const char* a, const char* b);
// -1, 0 or 1 over exactly `count` bytes, not stopping at a terminator.
int str_compare_n(int count, const char* a, const char* b);

const char* str_next_char(const char* p);
// The character before `p`: null when p <= start; looks only two bytes back.
const char* str_prev_char(const char* p, const char* start);
// The code of the character at `p`.
unsigned str_char_code(const char* p);

// First character with that code (codes below 256 match one-byte
// characters only, others two-byte characters only), or null.
const char* str_find_char(const char* s, unsigned code);
const char* str_find_byte_f6(const char* s);
// The last one-byte ".", or null.
const char* str_find_last_dot(const char* s);
// The 1-based character position of the needle's first occurrence, or 0.
int str_find_substring(const char* haystack, const char* needle);

// Decimal text of a signed 32-bit value (at most 11 characters and the
// terminator); a null buffer gives null.
char* str_from_int(char* buf, int32_t value);

#pragma once
// The 29 letter variables A..Z, theta, r and Ans: 24-byte values (a real and
// an imaginary part) kept in a fixed table outside main memory. Token 0x90
// reads and assigns as X through var_get_letter and var_set_letter.
#include <cstdint>

constexpr int kLetterValueSize = 24;

// The slot of a letter token (0x41..0x5A, 0xCE theta, 0xCD r, 0xC0 Ans), or
// -1 (0x90 is no slot here).
int var_letter_token_slot(uint8_t token);

// Copies the 24 bytes into the slot as they are; the letter becomes the
// current item. 64 for a token that names no letter.
int var_store_letter(uint8_t token, const uint8_t* value);
// The assignment of the expression language: an error value (high nibble of
// byte 0 is 0xF and its code in byte 1 is not 0) is not stored and its code
// is returned; otherwise var_store_letter.
int var_set_letter(uint8_t token, const uint8_t* value);
// Copies the slot's 24 bytes; the letter becomes the current item. 64 for a
// token that names no letter.
int var_get_letter_raw(uint8_t token, uint8_t* out);
// The value for evaluation, adjusted to the exact-result and fraction
// settings. Returns out.
uint8_t* var_get_letter(uint8_t token, uint8_t* out);
// A..Z, theta and r become 24 zero bytes, Ans keeps its value; r is then the
// current item.
void var_clear_letters();
// The same, and Ans becomes zero too.
void var_clear_all_letters();

// Exact-form adjustments of a value read for evaluation (surds and pi forms
// to decimals, fractions), by the SETUP record.
void letter_adjust_exact_forms(uint8_t* value);

// The stored form of a real (what items, list and matrix elements and the
// letter variables hold) and its conversions to and from the working form.
//
// BcdReal, 12 bytes:
//   byte 0   S (sign and hundreds digit of exponent + 100) | E2 (tens digit)
//   byte 1   E1 (units digit) | D1
//   bytes 2-8  D2..D15, bytes 9-11 zero
// S of 5 or more is negative; zero is twelve zero bytes; an error value is
// F0, the code, ten zero bytes. E2 of 0xA, 0xB or 0xC marks an exact form.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

struct BcdReal {
  uint8_t bytes[12];
};
static_assert(sizeof(BcdReal) == 12);

// Loads keeping exact forms; returns dst. Errors load as tag 0xF with the code
// in the exponent word (other bytes of dst are then left as they were).
BcdWork* num_to_work_exact(const BcdReal* src, BcdWork* dst);
// Loads as a plain decimal: exact forms become their decimal value.
void num_to_work(const BcdReal* src, BcdWork* dst);
// Stores with the 15 digits as they stand; dst is written in full.
void num_from_work(const BcdWork* src, BcdReal* dst);

// Makes value an error value with the code; returns the code.
uint16_t num_work_set_error(BcdWork* value, uint16_t code);
// The code of an error value (its exponent word), else 0.
uint16_t num_work_error_code(const BcdWork* value);

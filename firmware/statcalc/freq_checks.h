// Checks and totals of a frequency list copied into a work block (Median(
// with frequencies and the statistics that share it). Every element of the
// copy is a non-zero frequency; the caller has dropped the zero ones.
#pragma once
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

// Where an integer frequency is kept once checked: a 16-bit big-endian
// integer in bytes 7 and 8 of its copy.
constexpr int kFreqIntByte = 7;
uint16_t freq_int_at(const BcdReal* f);

// Every element an integer 1..65,535: 0 with *total their sum, each written
// into its copy as above (only once all have passed, so a failed check leaves
// the copy as it was). 79 no element, 64 a non-integer (an error element
// counts as one), 16 a negative or too large one, 1 the break key.
uint16_t freq_check_integers(BcdReal* f, uint32_t count, uint32_t* total);

struct FreqTotal {
  bool integral;  // the integer way: int_total holds the sum
  uint32_t int_total;
  BcdReal total;  // the decimal way: the sum as a decimal
};
// freq_check_integers, and where it finds a non-integer or an out-of-range
// element, the decimal total instead: an error element gives its own code,
// a negative one 16, one whose decimal exponent lies outside -9..9 3, the
// break key 1. 79 when no element is left.
uint16_t freq_check_and_total(BcdReal* f, uint32_t count, FreqTotal* out);

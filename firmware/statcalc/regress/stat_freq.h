#pragma once
// Checks and copies of a frequency list, shared by the quartiles, Median(
// with frequencies and the median-median line.
//
// The whole-count form: a copy of a whole frequency 1..99999 whose bytes 7
// and 8 (zero in such a number) hold its count as a 16-bit integer, high
// byte first. A walk over whole counts reads that integer, never the copy as
// a number (the count's nibbles would show as trailing digits).
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

constexpr int kFreqCountByte = 7;
uint16_t stat_freq_count(const BcdReal* f);

// Data and frequency lists: 1 with out = the sum of the frequencies (an
// error value among them makes the sum that error); 0 with out an error
// value: the lists' own error, 25 a complex list, 9 counts that differ or no
// data, 16 a negative frequency.
int stat_freq_total(const ListRef* data, const ListRef* freq, CalcValue* out);

// count frequencies from src to dst (they may be the same block), each
// zero copied and each whole one 1..99999 in the whole-count form, and
// *whole_total their sum. 0 all whole (dst written only then); 79 no
// elements; 64 a fraction below or above 1 (an error value is one); 16 a
// negative value, one of 100000 or more, or a count above 65535; 1 a break.
uint16_t stat_freq_whole_counts(const BcdReal* src, BcdReal* dst, uint32_t count, uint32_t* whole_total);

// stat_freq_whole_counts, and when the frequencies are no whole counts, the
// weight mode: a plain copy, *whole_total -1 and *total their sum. 0 (in
// whole-count mode *total is the count as a real), 79 no elements, or in
// weight mode an error value's code, 16 a negative weight, 3 a weight whose
// decimal exponent lies outside -9..9, 1 a break.
uint16_t stat_freq_copy(const BcdReal* src, BcdReal* dst, uint32_t count, BcdReal* total, int32_t* whole_total);

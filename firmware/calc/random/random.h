// The random numbers of the calculator language: Ran# with its seed digit
// and RanInt#(, RanList#(, RanBin#(, RanNorm#(, RanSamp#(, all drawn from one
// decimal xorshift generator. Workers return 1, or 0 with an error value
// {0xF0, code} in the result; RandomState and SETUP byte 60 change only on a
// successful draw. Firmware thread only.
#pragma once
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

// RandomState: the last value drawn with all 15 digits, in [0, 1); zero at
// start-up. Kept out of the RAM image, so it is never saved.
extern BcdReal g_random_state;

// One step of the generator: x in [0, 1] times 2^32 - 1, the integer part
// xorshifted (13, 17, 5), divided back; 0 with error 3 for x outside [0, 1].
int ran_step(const BcdReal* x, BcdReal* result);

// Ran#: `text` is the token string after the Ran# token. A seed digit 1-9
// starts (or continues) its fixed sequence, 0 gives 0, anything else mixes
// in the clock. *consumed: the bytes taken (1 for a digit, else 0). The
// value is cut to ten decimals; a second digit, '.' or the exponent token
// after Ran# is error 62.
int ran_next(const uint8_t* text, uint32_t* consumed, BcdReal* result);
// Ran# without a seed, the full 15 digits: what the other functions draw.
int ran_draw(BcdReal* u);

int ran_int(const BcdReal* a, const BcdReal* b, BcdReal* result);
int ran_bin(const BcdReal* n, const BcdReal* p, BcdReal* result);
int ran_norm(const BcdReal* sigma, const BcdReal* mu, BcdReal* result);

// The functions by the second byte of their 0x7F token.
enum RanKind : uint8_t { kRanInt = 0x87, kRanList = 0x88, kRanBin = 0x89, kRanNorm = 0x8A, kRanSamp = 0x8B };

// A list of real values in a new work block. RanList#: first = n, second =
// m or null (the seed then comes from the clock); seed_text is m's source
// text. The others: first and second are the pair, third the count k.
int ran_list(const BcdReal* first, const BcdReal* second, const BcdReal* third, uint8_t kind, const uint8_t* seed_text,
             CalcValue* result);
// RanSamp#(list, n, m): n picks, without replacement for m = 1. m may be
// null (0). The list's work block is released in every case.
int ran_samp(CalcValue* list, const BcdReal* n, const BcdReal* m, CalcValue* result);

// The argument table of RanInt#(, RanList#(, RanBin#( and RanNorm#( (kind
// 0x87..0x8A) and of RanSamp#(: argc evaluated arguments (an error one is
// passed on), the source text of RanList#'s second. A surplus or missing
// argument is error 2, and so is every random function while the evaluator
// computes derivatives (order 1 or 2). RanSamp#'s list is released on every
// path; other arguments stay the caller's.
int ran_func_args(uint8_t kind, int argc, CalcValue* args, const uint8_t* seed_text, uint8_t derivative_order,
                  CalcValue* result);
int ran_samp_args(int argc, CalcValue* args, uint8_t derivative_order, CalcValue* result);
// 1, or 0 with error 2 in result when derivative_order is not 0.
int ran_allowed(uint8_t derivative_order, CalcValue* result);

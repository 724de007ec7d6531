// The frame shared by the working-form routines: error passing, the single
// rounding and packing, the finite check, and the working-form constants.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/work/num_work.h"

inline bool work_is_error(const BcdWork* x) { return bcd_tag(x) == kBcdTagError; }
inline bool work_is_zero(const BcdWork* x) { return bcd_exp_word(x) == 0; }
inline bool work_is_negative(const BcdWork* x) { return bcd_exp_word(x) >= kBcdSignBit; }

// Steps 1-2 of every binary routine: true when a or b is an error, with the
// code in *code and b's error copied into a.
bool work_pass_errors(BcdWork* a, const BcdWork* b, uint16_t* code);
// Rounds r to 15 digits when round is set, packs it into x, and makes x
// error 3 when the result is not a finite number. Returns the code.
uint16_t work_finish(BcdExt* r, BcdWork* x, bool round);
// Runs op on the unpacked x and finishes with one rounding.
uint16_t work_unary(BcdWork* x, void (*op)(BcdExt*), bool round);
// Compares |x| with a positive limit: 1, 2 or 4 as bcd_compare.
int work_cmp_abs(const BcdWork* x, const BcdWork* limit);
// x = 1 or 0.
void work_set_truth(BcdWork* x, bool holds);
void work_set_zero(BcdWork* x);

// Constants.
extern const BcdWork kWorkOne;
extern const BcdWork kWorkMinusOne;
extern const BcdWork kWork1Em7;       // 1E-7, the switch to the series forms
extern const BcdWork kWork5E999;      // 5E999, limit of asinh and acosh
extern const BcdWork kWork1E10;       // 1E10, limit of nPr, nCr and Rmdr
extern const BcdWork kWork1E23;       // 1E23, limit of the remainder core
extern const BcdWork kWorkPiStored;   // 3.14159265358980, the program's pi
extern const BcdExt kExtPi23;          // 3.1415926535897932384626
extern const BcdExt kExtPiOver200;     // 0.015707963267948966192313

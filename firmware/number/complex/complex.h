// Complex numbers as pairs of reals: the two entries on split pairs, the
// working routines on working pairs, and the extended-form helpers that the
// careful division and square root use.
//
// Conventions:
//  - z = a + bi is the left operand or the source, w = c + di the right
//    operand; a routine leaves its result in z and only reads w.
//  - A routine returns 0 or an error code. When the real part fails, the
//    routine stops and the real part holds the error; when the imaginary part
//    fails, its error is copied into the real part. Parts are tested real
//    before imaginary, left before right.
//  - Every routine below that the entries dispatch to clears manual
//    simplification (SETUP byte 96) on entry and leaves it cleared, so the
//    fractions of the rest of the calculation line are reduced.
//  - Firmware thread only: the decimal kernel and the SETUP record are shared.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"
#include "firmware/number/stored/bcd_real.h"

// The stored parts; no complex mark.
struct CplxSplit {
  BcdReal re, im;
};
// The working parts; exact forms allowed.
struct CplxWork {
  BcdWork re, im;
};
static_assert(sizeof(CplxSplit) == 24 && sizeof(CplxWork) == 24);

// ---- entries on split pairs (return the result pointer) --------------------
// op: 0/48 +, 1/49 -, 2 x, 3 /, 32 / building fractions, 4 ^, 5 =, 6 !=.
CplxSplit* cplx_binop(const CplxSplit* left, const CplxSplit* right, uint16_t op, CplxSplit* result);
// code: 11 sqrt, 12 e^, 13 ln, 14 log, 27 Abs, 29 Intg, 30 Int, 31 Frac,
// 33 10^, 50 negation, 51 to plain. Any other code is error 3.
CplxSplit* cplx_func(const CplxSplit* source, uint16_t code, CplxSplit* result);

// ---- two-operand working routines --------------------------------------------
uint16_t cplx_work_add(CplxWork* z, const CplxWork* w);
uint16_t cplx_work_sub(CplxWork* z, const CplxWork* w);
uint16_t cplx_work_mul(CplxWork* z, const CplxWork* w);
uint16_t cplx_work_div(CplxWork* z, const CplxWork* w);
uint16_t cplx_work_div_frac(CplxWork* z, const CplxWork* w);
// All parts plain: exponent-scaled 23-digit division, one rounding.
uint16_t cplx_work_div_ext(CplxWork* z, const CplxWork* w);
uint16_t cplx_work_eq(CplxWork* z, const CplxWork* w);
uint16_t cplx_work_ne(CplxWork* z, const CplxWork* w);
uint16_t cplx_work_pow(CplxWork* z, const CplxWork* w);
// Integer powers of a base with a surd part by repeated products.
uint16_t cplx_work_pow_surd(CplxWork* z, const CplxWork* w);

// ---- one-operand working routines (in place) --------------------------------
uint16_t cplx_work_sqrt(CplxWork* z);
uint16_t cplx_work_exp(CplxWork* z);
uint16_t cplx_work_pow10(CplxWork* z);
uint16_t cplx_work_ln(CplxWork* z);
uint16_t cplx_work_log(CplxWork* z);
uint16_t cplx_work_abs(CplxWork* z);
uint16_t cplx_work_int(CplxWork* z);
uint16_t cplx_work_frac(CplxWork* z);
uint16_t cplx_work_intg(CplxWork* z);
uint16_t cplx_work_negate(CplxWork* z);
uint16_t cplx_work_to_plain(CplxWork* z);
uint16_t cplx_work_to_fraction(CplxWork* z);

// ---- tests and copies ----------------------------------------------------------
// 240 when a part is an error, 1 when b is zero, 2 otherwise; z unchanged.
int cplx_work_im_is_zero(const CplxWork* z);
void cplx_copy(const CplxWork* source, CplxWork* destination);

// ---- extended-form routines: x op= y, each one guarded kernel call -----------
// An error x returns its code; an error y is copied into x and its code
// returned; else the operation runs and 0 is returned.
uint16_t ext_add(BcdExt* x, const BcdExt* y);
uint16_t ext_add_alt(BcdExt* x, const BcdExt* y);   // cancelling sums become 0
uint16_t ext_sub(BcdExt* x, const BcdExt* y);
uint16_t ext_sub_alt(BcdExt* x, const BcdExt* y);
uint16_t ext_mul(BcdExt* x, const BcdExt* y);
uint16_t ext_div(BcdExt* x, const BcdExt* y);
uint16_t ext_sqrt(BcdExt* x);                        // negative x: error 17
// x * 10^n: zero stays; n >= 1999 error 3; n <= -1999 zero.
uint16_t ext_scale10(BcdExt* x, int16_t n);
// x becomes an error value with the code; returns the code.
uint16_t ext_set_error(BcdExt* x, uint16_t code);

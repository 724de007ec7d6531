// Steps shared by the complex working routines.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "firmware/number/complex/complex.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/number/exact/exact_util.h"

// Every dispatched routine starts here: fractions made from now on in the
// line are reduced.
inline void cplx_enter() { g_setup_record[SETUP_SIMP_STATE] = 0; }

// The code of a finished pair: the real part's error, else the imaginary
// part's, which is then copied into the real part; else 0.
inline uint16_t cplx_settle(CplxWork* z) {
  if (uint16_t code = num_work_error_code(&z->re)) return code;
  if (uint16_t code = num_work_error_code(&z->im)) {
    z->re = z->im;
    return code;
  }
  return 0;
}

// The error of an operand pair before any work: the same test.
inline uint16_t cplx_operand_error(CplxWork* z) { return cplx_settle(z); }

// z's real part becomes the error of x; returns its code (0 when x is fine).
inline uint16_t cplx_take_error(CplxWork* z, const BcdWork* x) {
  uint16_t code = num_work_error_code(x);
  if (code) z->re = *x;
  return code;
}

inline void cplx_set(CplxWork* z, ExactConst re, ExactConst im) {
  z->re = exact_const(re);
  z->im = exact_const(im);
}

// Zero by the exponent word (plain values and exact forms alike).
inline bool cplx_is_zero(const BcdWork* x) { return exact_is_zero(x) && !exact_is_error(x); }

// z ^ w as e^(w ln z); the code of the last step.
uint16_t cplx_pow_by_log(CplxWork* z, const CplxWork* w);

// x turned plain, then f.
inline uint16_t cplx_plain_then(BcdWork* x, uint16_t (*f)(BcdWork*)) {
  if (uint16_t code = num_work_to_plain(x)) return code;
  return f(x);
}

// |a| and |b| of z, the larger into large and the smaller into small; the
// code of |a|.
uint16_t cplx_abs_parts(const CplxWork* z, BcdWork* large, BcdWork* small);

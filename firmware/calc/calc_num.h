// Small helpers of the calculation workers on stored reals: arithmetic that
// reports failure, constants and the SETUP bytes the workers read.
#pragma once
#include <cstdint>

#include "firmware/number/exact/exact_settings.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/number/value/value_ops.h"

// SETUP bytes: the last Ran# seed ('0'..'9'), the evaluator's nesting mode
// (integrals inside integrands, the end of the text as a separator); byte
// 98 (SETUP_EXACT_RESULTS) is the exact-forms switch numeric work turns off.

// OpCodes of num_binop.
enum CalcOp : uint16_t { kOpAdd = 0, kOpSub = 1, kOpMul = 2, kOpDiv = 3, kOpEvalAdd = 48, kOpEvalSub = 49 };
// FuncCodes of num_func.
enum CalcFunc : uint16_t { kFnAbs = 27, kFnIntg = 29, kFnInt = 30, kFnFrac = 31, kFnTrim = 44 };

// num_binop / num_func into r: true unless r is an error value.
bool calc_op(const BcdReal* a, const BcdReal* b, uint16_t code, BcdReal* r);
bool calc_fn(uint16_t code, const BcdReal* x, BcdReal* r);
// n (any 32-bit value) as an exact real.
inline BcdReal calc_real_u32(uint32_t n) {
  BcdReal r;
  return *num_from_uint32(&r, n);
}
// 1 x 10^e.
BcdReal calc_pow10(int16_t e);
// A plain real (no complex mark, no error) with no fractional part.
bool calc_is_int_real(const BcdReal* x);
// An integer in lo..hi: 0, else an error operand's own code, 64 for a
// non-integer (complex values too) or 16 out of range.
uint8_t calc_check_int(const BcdReal* x, uint32_t lo, uint32_t hi);
// num_compare that counts an incomparable pair as not holding.
inline bool calc_holds(const BcdReal* a, const BcdReal* b, uint16_t rel) { return num_compare(a, b, rel) == 1; }
constexpr uint16_t kRelEq = 5, kRelGt = 7, kRelLt = 8, kRelGe = 9, kRelLe = 10;

// A result record holding only an error: the 12 bytes of err (an error
// value), or the code. Both return 0, the workers' failure.
int calc_fail(CalcValue* result, const void* err);
int calc_fail_code(CalcValue* result, uint8_t code);

// Saves SETUP byte 98 and clears it; the destructor puts it back, so every
// exit of a worker restores it.
class ExactFormsOff {
 public:
  ExactFormsOff();
  ~ExactFormsOff();
  ExactFormsOff(const ExactFormsOff&) = delete;
  ExactFormsOff& operator=(const ExactFormsOff&) = delete;

 private:
  uint8_t saved_;
};

// The start of a long statistics loop: arms the break request when it is
// not armed yet (request and last key cleared) and drops the keys queued
// before it, unless key-log playback owns the queue.
void calc_arm_break();

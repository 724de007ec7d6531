#pragma once
// Geometry numbers: the number library's working form (BcdWork) extended by
// plus infinity, minus infinity and an undefined value. Every coordinate,
// radius, angle and measured value of the Geometry application is one, and
// every Geometry file computes through these operations instead of calling
// the library: they settle infinite, undefined and error operands by fixed
// tables and hand only finite operands to the library.
//
// Conventions:
//  - Operands are never changed; results are new values. The library's
//    routines overwrite their operands, so they only ever see copies.
//  - Nothing fails or throws: a result that cannot be computed is the
//    undefined value or an error value (tag 0xF, code in the exponent word),
//    and it flows on through later operations. The first operand passes
//    through unchanged when it is not a number.
//  - No heap use, no waits. Firmware thread only (the library is not
//    re-entrant).
#include <cstddef>
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"
#include "firmware/number/tolerance/num_tolerance.h"

// ---- kinds and the values this layer writes -----------------------------------
// Every 12 bytes fall into exactly one kind, tested in this order: tag 0 is
// finite (zero included); tag exactly 4 is an infinity, minus when its
// exponent word is above 0x5000; any other tag (error, undefined, true,
// false, anything else) is other.
enum GeoNumKind : int { kGeoPlusInf = 2, kGeoMinusInf = 3, kGeoFinite = 4, kGeoOther = 5 };
int geo_num_kind(const BcdWork& x);

// Plus infinity: byte 0 0x40, word 0x1000; minus infinity: 0x40, 0x6000;
// bytes 1-9 zero. Undefined: byte 0 0x80, bytes 1-11 zero.
BcdWork geo_num_plus_inf();
BcdWork geo_num_minus_inf();
BcdWork geo_num_undefined();
// An error value with the code, as the library makes them.
BcdWork geo_num_error(uint16_t code);
// Zero (twelve zero bytes).
BcdWork geo_num_zero();

// ---- arithmetic ---------------------------------------------------------------
// add2 and sub2 snap a near-cancellation to exactly zero (the library's
// cancelling entries); add and sub keep a tiny difference.
BcdWork geo_num_add(const BcdWork& a, const BcdWork& b);
BcdWork geo_num_add2(const BcdWork& a, const BcdWork& b);
BcdWork geo_num_sub(const BcdWork& a, const BcdWork& b);
BcdWork geo_num_sub2(const BcdWork& a, const BcdWork& b);
BcdWork geo_num_mul(const BcdWork& a, const BcdWork& b);
// A divisor below 1E-10 gives an infinity (or undefined for 0 / 0).
BcdWork geo_num_div(const BcdWork& a, const BcdWork& b);
// Every finite divisor goes to the library (0 gives its error 3).
BcdWork geo_num_div_plain(const BcdWork& a, const BcdWork& b);
BcdWork geo_num_reciprocal(const BcdWork& x);
BcdWork geo_num_neg(const BcdWork& x);
BcdWork geo_num_abs(const BcdWork& x);
// The larger of the two: b when a < b, else a (also when they have no order).
BcdWork geo_num_max(const BcdWork& a, const BcdWork& b);
// a := a + b (geo_num_add); returns 1.
int geo_num_add_to(BcdWork& a, const BcdWork& b);

// ---- tests: 1 or 0 --------------------------------------------------------------
// Finite below zero, or minus infinity.
int geo_num_is_negative(const BcdWork& x);
// |x| < 1E-10 for a finite x; an infinity, undefined or error is never zero.
// The plane's own zero, fixed: what shows as 0 and what the equation texts
// leave out. A test that scales with the figure takes the next two.
int geo_num_is_zero(const BcdWork& x);
// The number library's zero and equality rule (num_near_zero, num_close):
// x within ulps units of the fifteenth digit of scale, the size of the
// numbers x came from; an infinity, undefined or error is never zero.
int geo_num_near_zero(const BcdWork& x, const BcdWork& scale, uint32_t ulps);
int geo_num_close(const BcdWork& a, const BcdWork& b, const BcdWork& scale, uint32_t ulps);
// False whenever the two have no order (error, undefined, or two infinities
// of one sign).
int geo_num_less(const BcdWork& x, const BcdWork& y);
int geo_num_less_equal(const BcdWork& x, const BcdWork& y);
int geo_num_equal(const BcdWork& a, const BcdWork& b);
// Finite and |x| < 10000000: the limit of typed values and usable ranges.
int geo_num_below_1e7(const BcdWork& x);

// ---- functions (angles in radians) --------------------------------------------
BcdWork geo_num_sqrt(const BcdWork& x);
// Every finite x >= 0 to the library, without the plane's floor: the root
// of a value known to carry its digits at any size (undefined below 0).
BcdWork geo_num_sqrt_plain(const BcdWork& x);
BcdWork geo_num_sin(const BcdWork& x);
BcdWork geo_num_cos(const BcdWork& x);
BcdWork geo_num_tan(const BcdWork& x);
BcdWork geo_num_sinh(const BcdWork& x);
BcdWork geo_num_cosh(const BcdWork& x);
BcdWork geo_num_asinh(const BcdWork& x);
BcdWork geo_num_atan(const BcdWork& x);
// The direction of the point (x, y); (0, 0) gives error 3.
BcdWork geo_num_angle_of(const BcdWork& x, const BcdWork& y);
// base ^ exponent (note the order); a non-finite operand gives the base.
BcdWork geo_num_pow(const BcdWork& exponent, const BcdWork& base);
// x * 180 / pi, tidied, |result| < 1E-10 made 0; a non-finite x is returned.
BcdWork geo_num_rad_to_deg(const BcdWork& x);

// ---- integers and rounding ------------------------------------------------------
// Callers pass finite values to floor and ceil (others come back unchanged);
// geo_num_floor_finite is the variant for values that may not be finite.
BcdWork geo_num_floor(const BcdWork& x);
BcdWork geo_num_ceil(const BcdWork& x);
BcdWork geo_num_floor_finite(const BcdWork& x);
// The display rounding of axis labels and measured texts: keeps the integer
// part and rounds the fraction to what n significant digits leave of it.
BcdWork geo_num_round_digits(const BcdWork& x, int32_t n);
BcdWork geo_num_from_int(int32_t i);
// Pixel coordinates: rounded, halves away from zero; +inf and values above
// the range 2147483647, everything else that does not convert -2147483647.
int32_t geo_num_to_int(const BcdWork& x);

// ---- texts ------------------------------------------------------------------------
// Each writes a terminated CalcString of at most capacity bytes (never a
// split two-byte character) and returns the buffer; kGeoNumTextSize is
// enough for every text. Infinities show the infinity character (minus
// infinity after the negative sign 0x87), other kinds "Error", finite values
// below 1E-10 "0".
constexpr size_t kGeoNumTextSize = 32;
// As a plain result shows.
char* geo_num_to_text_short(char* buffer, size_t capacity, const BcdWork& x);
// The text of measured values: eleven digits, the Geometry field.
char* geo_num_to_text(char* buffer, size_t capacity, const BcdWork& x);
// A six-character field without its leading blanks.
char* geo_num_to_text_fixed(char* buffer, size_t capacity, const BcdWork& x);
// The text of |x| rounded to 3 digits and, apart, its sign (*negative 1 or 0);
// the caller prints the sign itself.
char* geo_num_magnitude_text(char* buffer, size_t capacity, const BcdWork& x, int* negative);
// In place: one-byte '+' and '-' become the calculator's 0x89 and 0x99.
char* geo_text_signs_to_tokens(char* text);

// ---- typed input, errors -----------------------------------------------------------
// Where the last failed geo_eval_input stopped (bytes read), 0 after a success.
extern int32_t geo_input_error_pos;
// The real that a typed token text evaluates to (single-value evaluation);
// a complex or other non-real result is error 67, a failure the evaluator's
// error code. Never shows a box.
BcdWork geo_eval_input(const char* text);

// The library's current-value record as the last noted value left it:
// the value, its comparison word (0xF0), a condition flag (1 for an error)
// and its error code.
struct GeoNumNote {
  BcdWork value;
  uint16_t compare;
  uint8_t condition;
  uint16_t error;
};
extern GeoNumNote geo_num_current;
// Records x as the current value; returns its error code, 0 when x is not an
// error value.
uint16_t geo_num_note_error(const BcdWork& x);

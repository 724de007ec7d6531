// Operators applied by token: the evaluator's binary, prefix, postfix and
// two-argument dispatchers, the command line's postfix dispatcher and the
// base-n integer checks. Each dispatcher returns 1 when its result is not an
// error, else 0; an unknown token is error 8, a tuple where only ordinary
// values are taken error 2. Tokens are read from their first byte (a lead
// byte 0x7F, 0xF9 or 0xE7 takes the next ones). The angle unit and the
// complex mode are the caller's; SETUP byte 23 (base-n mode) is read at each
// call. Firmware thread only; no state is kept.
#pragma once
#include <cstdint>

#include "firmware/number/tuple/tuple_value.h"

// left: the operand before the operator; right: a copy of the value after
// it (result may be the slot that held it).
int val_binop_by_token(const TupleValue* left, const uint8_t* token, const TupleValue* right, TupleValue* result,
                       int angle_unit, int complex_mode);
int val_func_by_token(const TupleValue* argument, const uint8_t* token, TupleValue* result, int angle_unit,
                      int complex_mode);
// A unit conversion token carries its two unit codes in bytes 1 and 2.
int val_postfix_by_token(const TupleValue* argument, const uint8_t* token, TupleValue* result, int angle_unit,
                         int complex_mode);
// Pol( Rec( DotP( CrossP( Angle( on ordinary values (SETUP byte 19 for the unit).
int val_func2_by_token(const uint8_t* token, const CalcValue* first, const CalcValue* second, CalcValue* result);
// The postfix operators of the command line on a finished ordinary value,
// and x-hat / y-hat.
int val_postfix_plain(const uint8_t* token, const CalcValue* value, CalcValue* result, int angle_unit,
                      int complex_mode);

// Base-n checks. mode is SETUP byte 23: 1 binary (16-bit range), else 32-bit.
// Operand: plain, real scalar (list or matrix 62, complex 67), in range (75),
// truncated toward zero. Range check: as the operand check without the kind
// test; an error passes unchanged.
void val_int_operand(const CalcValue* source, CalcValue* dest, int mode);
void val_int_range_check(const CalcValue* source, CalcValue* dest, int mode);
// The same on evaluator values: a tuple gives 2; dest's count is 0.
void ev_int_operand(const TupleValue* source, TupleValue* dest, int mode);
void ev_int_range_check(const TupleValue* source, TupleValue* dest, int mode);

// 1 for an ordinary value (count 0, not an error) with the complex mark.
int ev_is_complex(const TupleValue* value);
// 1 for an ordinary list or matrix reference.
int ev_is_ref(const TupleValue* value);

// Single ev_ entries for callers outside the dispatchers (the ordinary or
// the tuple form by the count of the first operand; a count above 2 is 2).
void ev_add_internal(const TupleValue* a, const TupleValue* b, TupleValue* r, int complex_mode);
void ev_div_frac(const TupleValue* a, const TupleValue* b, TupleValue* r, int complex_mode);
void ev_negate(const TupleValue* x, TupleValue* r, int complex_mode);
// log base `base` of value: ln value / ln base.
void ev_logab(const TupleValue* base, const TupleValue* value, TupleValue* r, int complex_mode);
void ev_trim_digits(const TupleValue* x, TupleValue* r);
void ev_to_plain(const TupleValue* x, TupleValue* r);
void ev_reduce_fractions(const TupleValue* x, TupleValue* r);

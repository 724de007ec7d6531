// Element blocks of list and matrix values: access, allocation and the
// consuming rule shared by the typed entries.
#pragma once
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

inline bool val_is_aggregate(const CalcValue* v) {
  ValKind k = val_kind(v);
  return k == ValKind::List || k == ValKind::Matrix;
}
inline uint16_t val_rows(const CalcValue* v) { return static_cast<uint16_t>(v->b[2] | v->b[3] << 8); }
inline uint16_t val_cols(const CalcValue* v) {
  return val_kind(v) == ValKind::Matrix ? static_cast<uint16_t>(v->b[4] | v->b[5] << 8) : 1;
}
inline uint32_t val_count(const CalcValue* v) { return uint32_t{val_rows(v)} * val_cols(v); }
uint32_t val_handle(const CalcValue* v);
// The element block of a list or matrix (a work block or a block in main
// memory), or null when its handle is neither.
uint8_t* val_block(const CalcValue* v);
// Element k (0-based) as a 24-byte value; its imaginary part only when the
// element carries the complex mark and the block is complex.
void val_elem_get(const CalcValue* v, const uint8_t* block, uint32_t k, CalcValue* out);
// Writes the reference: kind (with 0x80 when complex), rows, columns, handle.
void val_set_ref(CalcValue* r, uint8_t kind, uint16_t rows, uint16_t cols, uint32_t handle, bool cplx);
void val_set_err(CalcValue* r, uint16_t code);
// The first error operand copied whole into r; false when none is an error.
bool val_pass_error(const CalcValue* a, const CalcValue* b, CalcValue* r);
// Consumes the operand records that are the result record (their work
// block is freed), then writes error code into r. Returns r.
CalcValue* val_fail(const CalcValue* a, const CalcValue* b, CalcValue* r, uint16_t code);
// As val_fail but copies the error value err whole.
CalcValue* val_fail_with(const CalcValue* a, const CalcValue* b, CalcValue* r, const CalcValue& err);
// Frees the work block of v when r is the same record as v.
void val_consume(const CalcValue* v, const CalcValue* r);
// A real integer operand: 0 with *out set (magnitudes beyond 2^31 come back
// as +-2^31 - 1), 67 for a complex value, 64 for a non-integer.
uint16_t val_small_int(const CalcValue* v, int32_t* out);

// Element blocks of list and matrix values.
#include "firmware/number/typed/typed_block.h"

#include <cstring>
#include <initializer_list>

#include "firmware/number/typed/typed.h"
#include "firmware/number/workblock/work_blocks.h"
#include "host/core/calc_ram.h"

// Packs and unpacks the 12-byte reference behind a list or matrix and applies the ownership rule
// when operand and result share a record. The handle sits in bytes 8 to 11, low byte first, and
// val_block turns it into a pointer. The failure helpers first let val_consume release an
// operand's work block, and only then overwrite r, since the handle would be lost otherwise.
uint32_t val_handle(const CalcValue* v) {
  return uint32_t{v->b[8]} | uint32_t{v->b[9]} << 8 | uint32_t{v->b[10]} << 16 | uint32_t{v->b[11]} << 24;
}

uint8_t* val_block(const CalcValue* v) {
  uint32_t h = val_handle(v);
  switch (var_pointer_kind(h)) {
    case 0: return static_cast<uint8_t*>(var_work_block_ptr(h));
    case 1: return static_cast<uint8_t*>(hnd_to_ptr(h));
    default: return nullptr;
  }
}

// Imaginary parts follow all the real parts: in a complex 2x3 block, element 4 has its real part
// at byte 48 and its imaginary part at 12 * (6 + 4) = 120. In a real block the complex mark is
// stripped, but an error byte stays intact. out must not be v, as it is cleared first.
void val_elem_get(const CalcValue* v, const uint8_t* block, uint32_t k, CalcValue* out) {
  std::memset(out->b, 0, sizeof out->b);
  std::memcpy(out->b, block + 12 * k, 12);
  if (val_is_complex(out->b) && (v->b[0] & 0x80)) std::memcpy(out->b + 12, block + 12 * (val_count(v) + k), 12);
  else out->b[0] &= (out->b[0] == kValErrorByte ? 0xFF : 0x7F);
}

void val_set_ref(CalcValue* r, uint8_t kind, uint16_t rows, uint16_t cols, uint32_t handle, bool cplx) {
  std::memset(r->b, 0, 12);
  r->b[0] = static_cast<uint8_t>(kind | (cplx ? 0x80 : 0));
  r->b[2] = static_cast<uint8_t>(rows), r->b[3] = static_cast<uint8_t>(rows >> 8);
  if (kind == kValMatrixKind) r->b[4] = static_cast<uint8_t>(cols), r->b[5] = static_cast<uint8_t>(cols >> 8);
  for (int k = 0; k < 4; ++k) r->b[8 + k] = static_cast<uint8_t>(handle >> (8 * k));
}

void val_set_err(CalcValue* r, uint16_t code) {
  r->b[0] = kValErrorByte;
  r->b[1] = static_cast<uint8_t>(code);
}

bool val_pass_error(const CalcValue* a, const CalcValue* b, CalcValue* r) {
  for (const CalcValue* v : {a, b}) {
    if (v && val_kind(v) == ValKind::Error) {
      // Copied first because v may be r itself. The left operand's error wins when both are
      // errors.
      CalcValue e = *v;
      val_fail_with(a, b, r, e);
      return true;
    }
  }
  return false;
}

// Blocks in main memory are never freed here, only work blocks.
void val_consume(const CalcValue* v, const CalcValue* r) {
  if (v != r || !val_is_aggregate(v)) return;
  uint32_t h = val_handle(v);
  if (var_pointer_kind(h) == 0) var_free(h);
}

CalcValue* val_fail_with(const CalcValue* a, const CalcValue* b, CalcValue* r, const CalcValue& err) {
  // When a and b are one record, the b != a test keeps its block from being freed twice.
  if (a) val_consume(a, r);
  if (b && b != a) val_consume(b, r);
  *r = err;
  return r;
}

CalcValue* val_fail(const CalcValue* a, const CalcValue* b, CalcValue* r, uint16_t code) {
  if (a) val_consume(a, r);
  if (b && b != a) val_consume(b, r);
  // Clears the old sizes and handle, as val_set_err writes only two bytes. This must follow the
  // consuming, which reads the handle.
  if (val_is_aggregate(r)) std::memset(r->b, 0, 12);
  val_set_err(r, code);
  return r;
}

void val_free_temp(CalcValue* value) {
  if (!val_is_aggregate(value)) return;
  uint32_t h = val_handle(value);
  if (var_pointer_kind(h) == 0) var_free(h);
  // With the reference cleared, a second call cannot free the same handle again.
  std::memset(value->b, 0, 12);
}

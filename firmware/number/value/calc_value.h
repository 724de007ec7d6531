// The value records that items exchange with the calculation engine: one
// element as a 24-byte CalcValue, a list value as a 12-byte ListRef.
#pragma once
#include <cstdint>
#include <cstring>

// Real part (12 bytes, bit 7 of byte 0 marks a complex value unless the byte
// is 0xF0, an error value {0xF0, code}), then the imaginary part.
struct CalcValue {
  uint8_t b[24];
};
static_assert(sizeof(CalcValue) == 24);

// Byte 0 kind (0x20 list, bit 7 complex elements; 0xF0 + code in byte 1 an
// error value), u16 count at 2, u32 handle of the element block at 8 (n real
// parts, then n imaginary parts when complex).
struct ListRef {
  uint8_t b[12];
};
static_assert(sizeof(ListRef) == 12);

constexpr uint8_t kValErrorByte = 0xF0;
constexpr uint8_t kValListKind = 0x20;
constexpr uint8_t kValMatrixKind = 0x30;

// A matrix value: as a ListRef, with the row count at 2 and the column count
// (u16 little-endian) at 4.
using MatrixRef = ListRef;

// The kind of a value, tested in this order.
enum class ValKind { Error, Matrix, List, Scalar };
inline ValKind val_kind(const void* value) {
  const auto* b = static_cast<const uint8_t*>(value);
  if ((b[0] & 0xF0) == 0xF0 && b[1] != 0) return ValKind::Error;
  if ((b[0] & 0x70) == kValMatrixKind) return ValKind::Matrix;
  if ((b[0] & 0x70) == kValListKind) return ValKind::List;
  return ValKind::Scalar;
}

// 1 when byte 0 of a value carries the complex mark (bit 7, and not 0xF0).
inline int val_is_complex(const void* value) {
  uint8_t b0 = *static_cast<const uint8_t*>(value);
  return (b0 & 0x80) && b0 != kValErrorByte ? 1 : 0;
}
inline bool val_is_error(const void* value) { return val_kind(value) == ValKind::Error; }
inline void val_set_error(void* value, uint8_t code) {
  auto* b = static_cast<uint8_t*>(value);
  std::memset(b, 0, 12);
  b[0] = kValErrorByte;
  b[1] = code;
}

inline uint16_t listref_count(const ListRef& v) { return static_cast<uint16_t>(v.b[2] | v.b[3] << 8); }
inline uint32_t listref_handle(const ListRef& v) {
  return uint32_t{v.b[8]} | uint32_t{v.b[9]} << 8 | uint32_t{v.b[10]} << 16 | uint32_t{v.b[11]} << 24;
}
inline void listref_set_handle(ListRef& v, uint32_t h) {
  for (int k = 0; k < 4; ++k) v.b[8 + k] = static_cast<uint8_t>(h >> (8 * k));
}
inline bool listref_complex(const ListRef& v) { return val_is_complex(v.b); }

// Exact forms in a value turned into plain decimals (surds, pi multiples) or
// reduced (fractions), in place. Return 0 or an error code.
uint16_t val_surd_to_plain(CalcValue* value);
uint16_t val_reduce_fractions(CalcValue* value, CalcValue* result);
// The real part through the working form and back with its exact kind and
// an unreduced fraction kept (SETUP byte 95 in real mode); a complex value
// that is no error stays as it is.
void num_value_normalise(CalcValue* value);

// Real part (complex mark cleared) and imaginary part (zero for a real or an
// error value) of a scalar value.
struct CplxSplit;
void cplx_split(const CalcValue* value, CplxSplit* out);

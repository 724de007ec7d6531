// A Python value is one 32-bit word:
//   ...1  small int (31 bits, two's complement, value = word >> 1)
//   ..10  static read-only object, index = word >> 2
//   ..00  heap object, offset from the start of the heap (0 = no value)
#pragma once
#include <cstdint>
#include <cstddef>

namespace pyc {

typedef uint32_t Value;

constexpr Value NO_VALUE = 0;
constexpr int32_t SMALL_MIN = -(1 << 30);
constexpr int32_t SMALL_MAX = (1 << 30) - 1;

inline bool is_small(Value v) { return v & 1; }
inline bool is_static(Value v) { return (v & 3) == 2; }
inline bool is_heap(Value v) { return v != 0 && (v & 3) == 0; }
inline int32_t small_val(Value v) { return (int32_t)v >> 1; }
inline Value make_small(int32_t i) { return ((uint32_t)i << 1) | 1; }
inline bool fits_small(int64_t i) { return i >= SMALL_MIN && i <= SMALL_MAX; }
constexpr Value make_static(uint32_t index) { return (index << 2) | 2; }

// Object kinds: the layout an object has (its header's first byte).
enum Kind : uint8_t {
  K_FREE = 0, K_RAW, K_NONE, K_BOOL, K_NOTIMPL, K_ELLIPSIS, K_TYPE, K_BUILTIN,
  K_INT, K_FLOAT, K_COMPLEX, K_STR, K_BYTES, K_TUPLE, K_LIST, K_DICT, K_SET,
  K_RANGE, K_SLICE, K_FUNCTION, K_CODE, K_FRAME, K_BOUND, K_CELL, K_MODULE,
  K_EXC, K_INSTANCE, K_GENERATOR, K_PROPERTY, K_CLASSMETHOD, K_STATICMETHOD,
  K_SUPER,
  K_ITER_SEQ, K_ITER_RANGE, K_ITER_STR, K_ITER_DICT, K_DICT_VIEW,
  K_ENUMERATE, K_ZIP, K_ITER_CALL, K_MAP, K_FILTER, K_REVERSED,
  K_ITER_SET,
  K_COUNT
};

// Every object starts with this header; size is the whole block in bytes.
struct Header {
  uint8_t kind;
  uint8_t flags;   // collector marks and per-kind flags
  uint16_t extra;  // per-kind small field
  uint32_t size;
};

extern uint8_t* g_heap_base;
extern const Header* const g_statics[];

inline Header* hdr(Value v) {
  if (is_static(v)) return (Header*)g_statics[v >> 2];
  return (Header*)(g_heap_base + v);
}
template <class T> inline T* as(Value v) { return (T*)hdr(v); }
// A block that is never one of the static objects (frames, code, dicts and
// their tables, strs, instances): no check.
template <class T>
inline T* heap_block(Value v) {
  return (T*)(g_heap_base + v);
}
inline Kind kind_of(Value v) { return is_small(v) ? K_INT : (Kind)hdr(v)->kind; }

}  // namespace pyc

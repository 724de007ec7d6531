// Element access, work blocks, constants and the poll of the matrix workers.
#include "firmware/calc/matrix/mat_work.h"

#include <cstring>

#include "firmware/number/poll/num_poll.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/storage/workblock/workblock.h"

// Turns an element index into a place in a record's block and manages the life of the work blocks
// behind the records. Real parts lie 12 bytes apart from the block's start, and a complex block
// holds its imaginary parts after all of them. The accessors do not check the index against the
// element count, so callers keep it in range. A block from mat_new stays with its record until one
// of the two freeing functions takes it.
int (*g_mat_poll_hook)() = nullptr;

bool mat_block_readable(const CalcValue* m) {
  const uint32_t h = val_handle(m);
  if (!val_block(m)) return false;
  if (var_pointer_kind(h) != 0) return true;
  // The 64-bit product keeps a large element count from wrapping to a small need that would pass
  // the test.
  const uint64_t need = uint64_t{val_count(m)} * 12 * (mat_is_cplx(m) ? 2 : 1);
  return g_work_block_size[h & (kWorkBlockSlots - 1)] >= need;
}

void mat_get(const CalcValue* m, uint32_t k, CalcValue* out) {
  const uint8_t* block = val_block(m);
  if (!block) {
    *out = mat_error_value(4);
    return;
  }
  val_elem_get(m, block, k, out);
}

void mat_put(const CalcValue* m, uint32_t k, const CalcValue* v) {
  uint8_t* block = val_block(m);
  if (!block) return;
  std::memcpy(block + 12 * k, v->b, 12);
  if (!mat_is_cplx(m)) return;
  // In a complex 2 x 2 matrix (count 4), element 1 has its real part at byte 12 and its imaginary
  // part at byte 12 * (4 + 1) = 60.
  uint8_t* im = block + 12 * (val_count(m) + k);
  if (val_is_complex(v->b))
    std::memcpy(im, v->b + 12, 12);
  else
    std::memset(im, 0, 12);
}

void mat_swap_elems(const CalcValue* m, uint32_t k, uint32_t l) {
  uint8_t* block = val_block(m);
  if (!block || k == l) return;
  const uint32_t halves = mat_is_cplx(m) ? 2 : 1;
  for (uint32_t h = 0; h < halves; ++h) {
    uint8_t* a = block + 12 * (h * val_count(m) + k);
    uint8_t* b = block + 12 * (h * val_count(m) + l);
    uint8_t t[12];
    std::memcpy(t, a, 12);
    std::memcpy(a, b, 12);
    std::memcpy(b, t, 12);
  }
}

bool mat_new(CalcValue* m, uint8_t kind, uint32_t rows, uint32_t cols, bool cplx) {
  const uint32_t bytes = rows * cols * 12 * (cplx ? 2 : 1);
  // A real 73 x 73 matrix needs 63948 bytes and fits; 74 x 74 needs 65712 and is refused.
  if (rows == 0 || cols == 0 || bytes > kMatBlockLimit) return false;
  const uint32_t h = var_alloc(bytes);
  if (!h) return false;
  std::memset(m->b, 0, sizeof m->b);
  val_set_ref(m, kind, static_cast<uint16_t>(rows), static_cast<uint16_t>(cols), h, cplx);
  return true;
}

void mat_release(CalcValue* m) {
  // The test keeps the bytes of a plain number from being taken for a handle.
  if (val_is_aggregate(m)) mat_free_block(m);
}

void mat_free_block(CalcValue* m) {
  const uint32_t h = val_handle(m);
  if (var_pointer_kind(h) == 0) var_free(h);
  std::memset(m->b, 0, 12);
}

void mat_mark_error(CalcValue* m, uint16_t code) {
  m->b[0] = kValErrorByte;
  m->b[1] = static_cast<uint8_t>(code);
}

CalcValue mat_error_value(uint16_t code) {
  CalcValue v{};
  val_set_error(v.b, static_cast<uint8_t>(code));
  return v;
}

CalcValue mat_small(int16_t n) {
  CalcValue v{};
  BcdReal r;
  num_from_int16(&r, n);
  std::memcpy(v.b, r.bytes, 12);
  return v;
}

CalcValue mat_tiny(int16_t exponent) {
  const CalcValue one = mat_small(1);
  BcdReal x, r;
  std::memcpy(x.bytes, one.b, 12);
  num_scale10(&x, exponent, &r);
  CalcValue v{};
  std::memcpy(v.b, r.bytes, 12);
  return v;
}

CalcValue mat_modulus(const CalcValue& v) {
  CalcValue a;
  val_abs(&v, &a, kMatMode);
  return a;
}

BcdReal mat_real_part(const CalcValue* v) {
  BcdReal r;
  std::memcpy(r.bytes, v->b, 12);
  if (val_is_complex(v->b)) r.bytes[0] &= 0x7F;
  return r;
}

int mat_compare(const CalcValue* a, const CalcValue* b, uint16_t code) {
  // Imaginary parts play no role here, so callers comparing sizes pass moduli.
  const BcdReal x = mat_real_part(a), y = mat_real_part(b);
  return num_compare(&x, &y, code);
}

int mat_poll_break() {
  // A hook that returns 0 falls through to the real poll, so it can add a break but not suppress
  // one.
  if (g_mat_poll_hook && g_mat_poll_hook()) return 1;
  return num_poll_break();
}

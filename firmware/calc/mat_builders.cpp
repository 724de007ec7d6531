// List->Mat(, Augment( and Trn: every builder joins its operands column-wise
// into one new block, real parts first, then imaginary parts when any
// operand is complex (zero for the elements of real operands).
#include "firmware/calc/mat_builders.h"

#include <cstring>

#include "firmware/calc/calc_commands.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_matrix.h"
#include "firmware/storage/workblock/workblock.h"

namespace {

constexpr uint32_t kAppendLimit = 65519;  // block sizes are kept in 16 bits
constexpr uint32_t kNoLimit = 0xFFFFFFFF;
constexpr uint32_t kTransposeLimit = 65535;

// One operand of join, copied by value, so writing the result record later can't disturb it even
// when that record is also an operand.
struct Part {
  CalcValue v;    // a list (one column) or a matrix
  uint32_t cols;
};

CalcValue* error_into(CalcValue* r, uint16_t code) {
  std::memset(r->b, 0, sizeof r->b);
  val_set_err(r, code);
  return r;
}

// Whatever is not a matrix counts as one column, so a list can stand wherever join takes a matrix.
uint32_t part_cols(const CalcValue& v) { return val_kind(&v) == ValKind::Matrix ? val_cols(&v) : 1; }

// Fills the result row by row, taking each operand's stretch of the row in turn. All parts must
// have the given number of rows, which the callers check; n may not pass 4, the size of blocks. A
// 2 x 2 matrix and a list of 2 give 2 x 3, so elements is 6: 72 bytes real, 144 complex.
CalcValue* join(const Part* parts, int n, uint32_t rows, CalcValue* r, uint32_t limit) {
  uint32_t cols = 0;
  bool cplx = false;
  // A single complex operand doubles the block for all of them.
  for (int p = 0; p < n; ++p) cols += parts[p].cols, cplx |= val_is_complex(parts[p].v.b) != 0;
  const uint32_t elements = rows * cols;
  const uint32_t bytes = elements * 12 * (cplx ? 2 : 1);
  if (bytes > limit) return error_into(r, 4);
  const uint8_t* blocks[4];
  for (int p = 0; p < n; ++p)
    if (!(blocks[p] = val_block(&parts[p].v))) return error_into(r, 4);
  const uint32_t h = var_alloc(bytes);
  if (!h) return error_into(r, 4);
  auto* out = static_cast<uint8_t*>(var_work_block_ptr(h));
  uint32_t k = 0;
  for (uint32_t row = 0; row < rows; ++row) {
    for (int p = 0; p < n; ++p) {
      for (uint32_t c = 0; c < parts[p].cols; ++c, ++k) {
        CalcValue e;
        // The source index uses the operand's own width, while k counts across the joined row:
        // with a 2-column matrix and a list, row 1 starts at source element 2 but at k = 3.
        val_elem_get(&parts[p].v, blocks[p], row * parts[p].cols + c, &e);
        std::memcpy(out + 12 * k, e.b, 12);
        if (!cplx) continue;
        // Imaginary parts lie a whole matrix further on, so with 6 elements the one for k = 4 is
        // in slot 10.
        if (val_is_complex(e.b)) std::memcpy(out + 12 * (elements + k), e.b + 12, 12);
        else std::memset(out + 12 * (elements + k), 0, 12);
      }
    }
  }
  std::memset(r->b, 0, sizeof r->b);
  val_set_ref(r, kValMatrixKind, static_cast<uint16_t>(rows), static_cast<uint16_t>(cols), h, cplx);
  return r;
}

bool count_ok(uint32_t n) { return n >= 1 && n <= 999; }

}  // namespace

CalcValue* mat_from_list(CalcValue* r, const CalcValue* list) {
  if (val_pass_error(list, nullptr, r)) return r;
  const Part parts[] = {{*list, 1}};
  if (!count_ok(val_count(list))) return error_into(r, 9);
  return join(parts, 1, val_count(list), r, kNoLimit);
}

CalcValue* mat_from_two_lists(CalcValue* r, const CalcValue* a, const CalcValue* b) {
  if (val_pass_error(a, b, r)) return r;
  const Part parts[] = {{*a, 1}, {*b, 1}};
  // Testing the range of one count is enough, since the other must equal it.
  if (!count_ok(val_count(a)) || val_count(a) != val_count(b)) return error_into(r, 9);
  return join(parts, 2, val_count(a), r, kNoLimit);
}

CalcValue* mat_append_list_column(const CalcValue* m, const CalcValue* list, CalcValue* r) {
  if (val_pass_error(m, list, r)) return r;
  const Part parts[] = {{*m, part_cols(*m)}, {*list, 1}};
  const bool cplx = val_is_complex(m->b) || val_is_complex(list->b);
  // Worked out from the counts alone, before the shapes are known to agree: 5,459 real elements
  // (65,508 bytes) pass, 5,460 (65,520) give 4 even if the list's length is wrong too.
  const uint32_t bytes = (val_count(m) + val_count(list)) * 12 * (cplx ? 2 : 1);
  if (bytes > kAppendLimit) return error_into(r, 4);
  if (val_count(list) != val_rows(m)) return error_into(r, 9);
  return join(parts, 2, val_rows(m), r, kAppendLimit);
}

CalcValue* mat_augment(CalcValue* r, const CalcValue* a, const CalcValue* b) {
  if (val_pass_error(a, b, r)) return r;
  const Part parts[] = {{*a, part_cols(*a)}, {*b, part_cols(*b)}};
  if (val_rows(a) != val_rows(b)) return error_into(r, 9);
  if (parts[0].cols + parts[1].cols > 999) return error_into(r, 78);
  return join(parts, 2, val_rows(a), r, kNoLimit);
}

CalcValue* mat_transpose(const CalcValue* a, CalcValue* r) {
  if (val_pass_error(a, nullptr, r)) return r;
  const CalcValue m = *a;  // r may be the operand itself
  const uint32_t rows = val_rows(&m), cols = val_cols(&m);
  if (rows == 0 || cols == 0 || rows > 999 || cols > 999) {
    val_consume(a, r);
    return error_into(r, 9);
  }
  const bool cplx = val_is_complex(m.b) != 0;
  const uint32_t elements = rows * cols;
  const uint32_t bytes = elements * 12 * (cplx ? 2 : 1);
  const uint8_t* in = val_block(&m);
  // An oversized result, an absent operand block and a refused allocation all end as h = 0, with
  // nothing to free.
  const uint32_t h = bytes <= kTransposeLimit && in ? var_alloc(bytes) : 0;
  if (!h) {
    val_consume(a, r);
    return error_into(r, 4);
  }
  in = val_block(&m);  // the allocation may have moved the operand's block
  auto* out = static_cast<uint8_t*>(var_work_block_ptr(h));
  for (uint32_t row = 0; row < rows; ++row)
    for (uint32_t c = 0; c < cols; ++c) {
      // In a 2 x 3 matrix, row 1 column 0 moves from slot 3 to slot 1.
      const uint32_t from = row * cols + c, to = c * rows + row;
      std::memcpy(out + 12 * to, in + 12 * from, 12);
      if (cplx) std::memcpy(out + 12 * (elements + to), in + 12 * (elements + from), 12);
    }
  // Must follow the last read through in and precede the clearing of r, which may be the operand's
  // own record.
  val_consume(a, r);
  std::memset(r->b, 0, sizeof r->b);
  val_set_ref(r, kValMatrixKind, static_cast<uint16_t>(cols), static_cast<uint16_t>(rows), h, cplx);
  return r;
}

// The row operations: check every column, then store the trimmed elements.
#include "firmware/calc/rowops/row_ops.h"

#include "firmware/calc/value_release.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/typed/typed.h"
#include "firmware/storage/matrices/matrices.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kCodeOfX = 0x90;

// The new element of column c into *out: 0, or the code that stops it.
int element(const RowOpTarget& t, int op, const CalcValue* k, uint32_t m, uint32_t n, uint32_t c, CalcValue* out) {
  const int mode = g_setup_record[SETUP_COMPLEX];
  CalcValue a = {}, b = {};
  // Row m is an operand of each computed operation; row n is read only when something is added to
  // it.
  if (int e = var_mat_get(t.code, &a, m, c, t.matrix)) return e;
  if (op != ROWOP_MUL)
    if (int e = var_mat_get(t.code, &b, n, c, t.matrix)) return e;
  CalcValue product = {};
  if (op == ROWOP_MUL) {
    val_mul(k, &a, out, mode);
  } else if (op == ROWOP_MUL_ADD) {
    val_mul(k, &a, &product, mode);
    // A failed product is handed on as the result, so the error test below reports its code and no
    // sum is tried.
    if (val_is_error(product.b)) {
      *out = product;
    } else {
      val_add_internal(&product, &b, out, mode);
      // With a list or matrix k the product is a temporary of its own, separate from the sum in
      // out, and has to be released here.
      if (val_kind(product.b) != ValKind::Scalar) val_release(&product);
    }
  } else {
    val_add_internal(&a, &b, out, mode);
  }
  // The second byte of an error value is its code.
  if (val_is_error(out->b)) return out->b[1];
  // An element is one number: a k that is a list or a matrix fits no cell.
  if (val_kind(out->b) != ValKind::Scalar) {
    val_release(out);
    return ERR_INVALID_TYPE;
  }
  return 0;
}

bool rows_ok(const RowOpTarget& t, uint32_t m, uint32_t n) { return m >= 1 && m <= t.rows && n >= 1 && n <= t.rows; }

// The statements' matrix: 0, or 77 when it does not exist.
int target(uint8_t code, RowOpTarget* t) {
  *t = {code, 1, 0, 0};
  if (var_mat_dims(code, &t->rows, &t->columns, 1) != 0 || t->rows == 0) return ERR_NO_DATA;
  return 0;
}

int run(uint8_t code, int op, const CalcValue* k, uint32_t m, uint32_t n) {
  RowOpTarget t;
  if (int e = target(code, &t)) return e;
  // A row multiplication has no second row, so m stands in for n and passes the same test.
  if (!rows_ok(t, m, op == ROWOP_MUL ? m : n)) return ERR_OUT_OF_DOMAIN;
  if (op == ROWOP_SWAP) return medit_swap_rows(t, m, n);
  // The check goes through all columns without storing. If column 3 cannot be computed, columns 1
  // and 2 have not been overwritten yet.
  if (int e = medit_row_op_check(t, op, k, m, n)) return e;
  return medit_row_op_apply(t, op, k, m, n);
}
}  // namespace

int medit_row_op_check(const RowOpTarget& t, int op, const CalcValue* k, uint32_t m, uint32_t n) {
  for (uint32_t c = 1; c <= t.columns; ++c) {
    CalcValue v = {};
    // Nothing needs releasing here: element returns 0 only for a scalar and releases a list or
    // matrix result itself.
    if (int e = element(t, op, k, m, n, c, &v)) return e;
  }
  return 0;
}

int medit_row_op_apply(const RowOpTarget& t, int op, const CalcValue* k, uint32_t m, uint32_t n) {
  // Multiplication replaces row m; the two adding operations replace row n and read row m. Adding
  // with m = 1 and n = 2 puts the sum in row 2.
  const uint32_t row = op == ROWOP_MUL ? m : n;
  for (uint32_t c = 1; c <= t.columns; ++c) {
    CalcValue v = {}, trimmed = {};
    // Computing again while storing is sound because column c depends only on column c of the two
    // rows, so columns already stored do not change later results. This holds for m == n too,
    // where an addition doubles the row.
    if (int e = element(t, op, k, m, n, c, &v)) return e;
    // The largest numbers (9.99999999999999E99) the tidy keeps as computed.
    val_trim_digits(&v, &trimmed);
    if (var_mat_store_element(t.code, row, c, &trimmed, t.matrix) != 0) return ERR_MEMORY;
  }
  return 0;
}

int medit_swap_rows(const RowOpTarget& t, uint32_t m, uint32_t n) {
  if (m == n) return 0;
  for (uint32_t c = 1; c <= t.columns; ++c) {
    CalcValue a = {}, b = {};
    // Both elements are read before either is stored; otherwise the first store would overwrite a
    // value the second still needs.
    if (var_mat_get(t.code, &a, m, c, t.matrix) != 0 || var_mat_get(t.code, &b, n, c, t.matrix) != 0) return ERR_MEMORY;
    if (var_mat_store_element(t.code, m, c, &b, t.matrix) != 0 ||
        var_mat_store_element(t.code, n, c, &a, t.matrix) != 0)
      return ERR_MEMORY;
  }
  return 0;
}

// Letters map to their place in the alphabet: 'A' (0x41) gives 1 and 'Z' (0x5A) gives 26. The same
// subtraction turns 0x90 into 0x50.
uint8_t medit_matrix_code(uint8_t byte) {
  if (byte >= 'A' && byte <= 'Z') return static_cast<uint8_t>(byte - 0x40);
  if (byte == kCodeOfX) return static_cast<uint8_t>(byte - 0x40);
  return kMatAns;
}

int medit_code_row_mul(uint8_t code, const CalcValue* k, uint32_t m) { return run(code, ROWOP_MUL, k, m, m); }
int medit_code_row_mul_add(uint8_t code, const CalcValue* k, uint32_t m, uint32_t n) {
  return run(code, ROWOP_MUL_ADD, k, m, n);
}
// k may be null here because element uses it only in the two multiplying operations.
int medit_code_row_add(uint8_t code, uint32_t m, uint32_t n) { return run(code, ROWOP_ADD, nullptr, m, n); }
int medit_code_row_swap(uint8_t code, uint32_t m, uint32_t n) { return run(code, ROWOP_SWAP, nullptr, m, n); }

int medit_stmt_row_mul(uint8_t byte, const CalcValue* k, uint32_t m) {
  return medit_code_row_mul(medit_matrix_code(byte), k, m);
}
int medit_stmt_row_mul_add(uint8_t byte, const CalcValue* k, uint32_t m, uint32_t n) {
  return medit_code_row_mul_add(medit_matrix_code(byte), k, m, n);
}
// The statement names the receiving row first, while the code form takes it last, so the two are
// exchanged in the call. Passing them straight through would store the sum in the wrong row.
int medit_stmt_row_add(uint8_t byte, uint32_t n, uint32_t m) {
  return medit_code_row_add(medit_matrix_code(byte), m, n);
}
int medit_stmt_row_swap(uint8_t byte, uint32_t m, uint32_t n) {
  return medit_code_row_swap(medit_matrix_code(byte), m, n);
}

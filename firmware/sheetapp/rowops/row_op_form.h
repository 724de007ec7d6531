#pragma once
// The ROW-OP form of the matrix cell editor: the operation's title, its
// fields k, m and n, and EXE running the operation on the matrix.
#include <cstdint>

#include "firmware/calc/rowops/row_ops.h"
#include "firmware/number/value/calc_value.h"

enum RowOpFormAnswer : int { ROWOP_FORM_QUIT = -1, ROWOP_FORM_DONE = 0 };

// The form of operation `op` (11-14) on matrix `t`: -1 after QUIT, the
// selected field's number (above 0) after EXIT, 0 after EXE with the
// operation's error code (0 for none) in *error.
int medit_row_op_form(int op, const RowOpTarget& t, int* error);

// The fields of a form: k (any value) and the row numbers m and n.
enum RowOpFieldKind : int { ROWOP_FIELD_K, ROWOP_FIELD_M, ROWOP_FIELD_N };
struct RowOpFields {
  int count;  // 2, or 3 for x Row+
  RowOpFieldKind kind[3];
  bool filled[3];
  CalcValue value[3];
  int selected;  // 1..count
};
// Field `field` (1..count) edited from `key` (a character, X,T's token, or
// RIGHT for its current value): 0 when it received a valid value, -1 after
// QUIT, 1 when its input was left without one.
int medit_row_op_field(int field, uint32_t key, const RowOpTarget& t, RowOpFields* f);
// The labels and values of the fields in text rows 3-5.
void medit_draw_row_op_fields(int op, const RowOpFields* f);

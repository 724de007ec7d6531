#pragma once
// Matrix and vector items of folder "main" (kind 6), named by a one-byte
// matrix code; `matrix` picks the "MAT_" names (nonzero) or the "VCT_" names.
// Item bytes: 8 zero bytes, u16 rows R at 8, u16 columns C at 10, 4 zero
// bytes, the real parts row by row from 16, and in a complex matrix (size
// above 16 + 12 R C) the imaginary parts in the same order after them.
// Results are 0 or a variable-layer code. Firmware thread only.
#include <cstdint>

#include "firmware/number/value/calc_value.h"

constexpr uint8_t kVarKindMatrix = 6;
constexpr uint8_t kMatAns = 0;
constexpr uint8_t kMatSimlCoef = 32;
constexpr uint8_t kMatSimlResult = 33;
constexpr uint8_t kMatSimlBackup = 37;

enum MatCode : int {
  MAT_POSITION = 21,
  MAT_ONLY_ONE = 22,
  MAT_BEYOND = 25,
  MAT_EXISTS = 36,
  MAT_NO_ROOM_INSERT = 50,
  MAT_NO_ROOM = 51,
  MAT_SHAPE = 255,
  MAT_RUN_COMPLEX = 254,  // var_mat_store_run: a complex matrix or value (store element by element)
};

char* var_mat_item_name(uint8_t code, char* out);
char* var_vct_item_name(uint8_t code, char* out);
char* var_matvct_item_name(uint8_t code, int matrix, char* out);

int var_mat_dims(uint8_t code, uint32_t* rows, uint32_t* columns, int matrix);
int var_mat_get(uint8_t code, CalcValue* out, uint32_t row, uint32_t column, int matrix);
int var_mat_store_element(uint8_t code, uint32_t row, uint32_t column, const CalcValue* value, int matrix);
// `count` real values of 12 bytes, one after the other, into the elements
// from (row, column) on in row order (a run may go on into the next rows),
// with one look-up and one write: the loops that fill a whole matrix. 0;
// MAT_POSITION when the run leaves the matrix; MAT_RUN_COMPLEX (nothing
// written) for a complex matrix or value; else a variable-layer code.
int var_mat_store_run(uint8_t code, uint32_t row, uint32_t column, uint32_t count, const uint8_t* reals, int matrix);
int var_mat_create(uint8_t code, uint32_t rows, uint32_t columns, int matrix);
int var_mat_create_vector(uint8_t code, uint32_t rows, uint32_t columns);
int var_mat_ensure(uint8_t code, uint32_t rows, uint32_t columns, int matrix);
int var_mat_copy(uint8_t code, int matrix, uint8_t target, int target_matrix);

int var_mat_ans_to_vector();
uint32_t var_mat_ans_size(int matrix);
int var_mat_store_ans_dims(uint32_t rows, uint32_t columns);
int var_mat_delete_ans();
int var_vct_delete(uint8_t code);

int var_mat_insert_row(uint8_t code, uint32_t k, int matrix);
int var_mat_insert_column(uint8_t code, uint32_t k, int matrix);
int var_mat_delete_row(uint8_t code, uint32_t k, int matrix);
int var_mat_delete_column(uint8_t code, uint32_t k, int matrix);
// On the current matrix item.
int var_mat_set_dims(uint32_t rows, uint32_t columns);
int var_mat_sole_complex(uint32_t rows, uint32_t columns, uint32_t* row, uint32_t* column);

// direction nonzero: "SIMLRSLT" becomes "SIMLRBAK"; zero: back again.
// 0 moved, 1 nothing to move, else a variable-layer code.
int var_mat_siml_backup(int direction);

// The delete of a matrix item by code that the statistics, the editors and
// the answer matrix share: 0, or 64 when absent.
int stat_delete_matrix(uint8_t code);

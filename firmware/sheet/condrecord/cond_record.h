#pragma once
// A cell's conditional-format record: the leading block (flag 16) of its
// slot in the open sheet's condition container. Three conditions, 0xFF
// between them; each seven fields ended by 0xD8: expression, format, cached
// result, type (1 Expression, 2 Value Of Cell), relation, V1, V2. An
// Expression condition ends after its relation.
#include <cstdint>

constexpr uint32_t kSheetCondRecordMax = 767;
constexpr uint32_t kSheetCondExpression = 263;  // 262 bytes and the terminator
constexpr uint32_t kSheetCondValue = 256;       // V1 and V2: 255 bytes and the terminator
constexpr uint8_t kSheetCondFieldEnd = 0xD8;
constexpr uint8_t kSheetCondSeparator = 0xFF;
constexpr uint8_t kSheetCondNoFormat = 0xFB;
constexpr uint8_t kSheetCondExpressionType = 1;

// The reader's outputs for the three conditions; one-byte fields keep a
// terminator after their byte.
struct SheetCellConditions {
  char expression[3][kSheetCondExpression];
  uint8_t format[3][2];
  uint8_t result[3][2];
  uint8_t type[3][2];
  uint8_t relation[3][2];
  char v1[3][kSheetCondValue];
  char v2[3][kSheetCondValue];
};

// The cell's record as stored (at most 767 bytes) and its terminator into
// out (768 bytes): the length with the terminator, 0 when the cell has none.
uint32_t sheet_cell_condition_record(int column, int row, uint8_t* out);
// 1 when at least one condition of the cell was read; 0 (out untouched)
// when the cell has no record or the position is out of range, 0 with the
// defaults when all three conditions are empty.
int sheet_read_cell_conditions(int column, int row, SheetCellConditions* out);

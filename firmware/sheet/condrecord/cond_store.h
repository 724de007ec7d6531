#pragma once
// A cell's three conditional-format conditions in the editors' form, and
// storing them as the cell's packed condition record (kind 16 in the
// condition container of the editor sheet). The format screen edits them;
// the statistical graphs' Color Link stores recoloured ones.
#include <cstdint>

#include "firmware/sheet/condrecord/cond_record.h"

constexpr uint8_t kCondTypeExpression = 1, kCondTypeValue = 2;
constexpr uint8_t kCondHoldsResult = 1, kCondFailsResult = 2;

struct FormatCondition {
  uint8_t type;      // 2 Value Of Cell, 1 Expression
  uint8_t relation;  // 1 V1≤Cell≤V2, 2 Cell<V1 or Cell>V2, 3-8 = ≠ > < ≥ ≤ V1
  char v1[kSheetCondValue];
  char v2[kSheetCondValue];
  char expression[kSheetCondExpression];
  uint8_t format;  // CellFormat, 0xFB none
  uint8_t result;  // cached for one cell: 1 holds, 2 does not
};

// Three empty conditions: Value Of Cell, relation 1, no format, result 2.
void sheet_format_defaults(FormatCondition* conditions);
// The three conditions as sheet_read_cell_conditions gave them.
void sheet_format_from_read(const SheetCellConditions& read, FormatCondition* conditions);
// Packs the three conditions (expression fields as given) into the cell's
// record and stores it with kind 16 in the condition container: the
// store's result, or 4 when the record would pass 767 bytes.
int sheet_store_cell_conditions(int column, int row, const FormatCondition* conditions);
// The same from the three conditions as sheet_read_cell_conditions gives
// them (4 for none).
int sheet_store_read_conditions(int column, int row, const SheetCellConditions* read);

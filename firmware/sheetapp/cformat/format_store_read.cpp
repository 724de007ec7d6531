// Conditions in the reader's form stored again, for the graph screens that
// change a condition's colour.
#include <cstring>

#include "firmware/sheetapp/cformat/format_screen.h"

int sheet_store_read_conditions(int column, int row, const SheetCellConditions* read) {
  if (!read) return 4;
  FormatCondition conditions[3];
  sheet_format_defaults(conditions);
  for (int i = 0; i < 3; ++i) {
    FormatCondition& c = conditions[i];
    c.type = read->type[i][0];
    c.relation = read->relation[i][0];
    c.format = read->format[i][0];
    c.result = read->result[i][0];
    std::memcpy(c.expression, read->expression[i], sizeof c.expression);
    std::memcpy(c.v1, read->v1[i], sizeof c.v1);
    std::memcpy(c.v2, read->v2[i], sizeof c.v2);
  }
  return sheet_store_cell_conditions(column, row, conditions);
}

/*
 * Gives the table screens null-tolerant, 1-based access to a linked list of data sets, and turns
 * their working numbers into stored values.
 */
#include "firmware/geometry/ui/screens/geo_table_columns.h"

#include <cstring>

#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/numerics/datasets/geo_dataset.h"
#include "firmware/number/stored/bcd_real.h"

int32_t geo_table_count(const GeomTableList* table) { return table ? table->count : 0; }

DataSet* geo_table_column(const GeomTableList* table, int32_t c) {
  if (!table || c < 1 || c > table->count) return nullptr;
  // Column 1 is the head and column 3 is two steps on; the range check above keeps the walk inside
  // the list.
  const CPListNode* n = table->head();
  for (int32_t k = 1; k < c; ++k) n = n->next;
  return static_cast<DataSet*>(n->element);
}

int32_t geo_table_longest(const GeomTableList* table) {
  int32_t longest = 0;
  for (int32_t c = 1; c <= geo_table_count(table); ++c) {
    const int32_t n = geo_table_column(table, c)->count();
    if (n > longest) longest = n;
  }
  return longest;
}

// The row is not checked here: callers keep i below column->count().
CalcValue geo_table_value(const DataSet* column, int32_t i) {
  const BcdWork w = column->value(i);
  BcdReal r;
  num_from_work(&w, &r);
  CalcValue v{};
  std::memcpy(v.b, r.bytes, sizeof r.bytes);
  return v;
}

// Unlinked before it is freed, so the list never holds a dead column; the caller's pointer is
// invalid afterwards.
void geo_table_remove(GeomTableList* table, DataSet* column) {
  if (!table || !column) return;
  table->remove(column);
  delete column;
}

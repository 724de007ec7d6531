// The sources and targets of a transfer, one small table per kind: its
// dimensions (with each column's length), a cell's value, a cell stored.
// Only rows and columns 1..999 inside a column's length are ever touched.
#include <cstring>

#include "firmware/sheet/csv/csv.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/matrices/matrices.h"

namespace {
constexpr uint32_t kListsPerFile = 26;

// Lengths of columns 1..999 of the last csv_source_dims (index 0 unused).
uint32_t g_lengths[kCsvMaxColumns + 1];

struct CsvSourceOps {
  // Columns and each column's length into g_lengths; false when the source
  // cannot be measured.
  bool (*dims)(const CsvRequest* r, uint32_t* columns);
  bool (*fetch)(const CsvRequest* r, uint32_t row, uint32_t column, CalcValue* out);
  int (*store)(const CsvRequest* r, uint32_t row, uint32_t column, const BcdReal* value);
};

const char* sheet_of(const CsvRequest* r) { return r->sheet_name ? r->sheet_name : ""; }

// Kind 1: lists 1..26 of a list file.
bool lists_dims(const CsvRequest* r, uint32_t* columns) {
  for (uint32_t n = 1; n <= kListsPerFile; ++n) {
    g_lengths[n] = var_list_dim(r->id, static_cast<uint8_t>(n));
    if (g_lengths[n] > 0) *columns = n;
  }
  return true;
}
bool lists_fetch(const CsvRequest* r, uint32_t row, uint32_t column, CalcValue* out) {
  return var_list_get(r->id, static_cast<uint8_t>(column), row, out) == 0;
}
int lists_store(const CsvRequest* r, uint32_t row, uint32_t column, const BcdReal* value) {
  CalcValue v{};
  std::memcpy(v.b, value->bytes, sizeof value->bytes);
  return var_list_store_element(r->id, static_cast<uint8_t>(column), row, &v);
}

// Kind 2: a matrix; every column has the row count.
bool matrix_dims(const CsvRequest* r, uint32_t* columns) {
  uint32_t rows = 0, cols = 0;
  if (var_mat_dims(r->id, &rows, &cols, 1) != 0) return false;
  *columns = cols;
  for (uint32_t c = 1; c <= cols && c <= kCsvMaxColumns; ++c) g_lengths[c] = rows;
  return true;
}
bool matrix_fetch(const CsvRequest* r, uint32_t row, uint32_t column, CalcValue* out) {
  return var_mat_get(r->id, out, row, column, 1) == 0;
}
int matrix_store(const CsvRequest* r, uint32_t row, uint32_t column, const BcdReal* value) {
  CalcValue v{};
  std::memcpy(v.b, value->bytes, sizeof value->bytes);
  return var_mat_store_element(r->id, row, column, &v, 1);
}

// Kind 3: the sheet's columns A..Z; a column is as long as its last used
// row. Only values travel, never formula texts or formats.
bool sheet_dims(const CsvRequest* r, uint32_t* columns) {
  // A sheet that is missing or not sound has nothing to give or take (and
  // is never made here).
  char name[9] = {};
  std::strncpy(name, sheet_of(r), 8);
  if (!name[0]) sheet_current_name(name);
  if (!name[0] || sheet_check_item(name) != 0) return false;
  for (uint32_t c = 1; c <= static_cast<uint32_t>(kSheetColumns); ++c) {
    SheetColumnHead head;
    if (!sheet_column_head(sheet_of(r), static_cast<int>(c), &head)) continue;
    const int last = sheet_column_last_row(&head);
    g_lengths[c] = last > 0 ? static_cast<uint32_t>(last) : 0;
    if (g_lengths[c] > 0) *columns = c;
  }
  return true;
}
bool sheet_fetch(const CsvRequest* r, uint32_t row, uint32_t column, CalcValue* out) {
  return sheet_fetch_cell_value(sheet_of(r), static_cast<int>(row), static_cast<int>(column), out) == 1;
}
int sheet_store(const CsvRequest* r, uint32_t row, uint32_t column, const BcdReal* value) {
  uint8_t bytes[12];
  std::memcpy(bytes, value->bytes, sizeof bytes);
  return sheet_store_cell(sheet_of(r), static_cast<int>(column), static_cast<int>(row), bytes);
}

const CsvSourceOps kOps[] = {
    {lists_dims, lists_fetch, lists_store},
    {matrix_dims, matrix_fetch, matrix_store},
    {sheet_dims, sheet_fetch, sheet_store},
};

const CsvSourceOps* ops_of(const CsvRequest* r) {
  return r && r->kind >= CSV_KIND_LISTS && r->kind <= CSV_KIND_SHEET ? &kOps[r->kind - 1] : nullptr;
}

bool inside(uint32_t row, uint32_t column) {
  return row >= 1 && row <= kCsvMaxRows && column >= 1 && column <= kCsvMaxColumns && row <= g_lengths[column];
}
}  // namespace

int csv_source_dims(const CsvRequest* request, uint32_t* rows, uint32_t* columns) {
  *rows = *columns = 0;
  std::memset(g_lengths, 0, sizeof g_lengths);
  const CsvSourceOps* ops = ops_of(request);
  if (!ops || !ops->dims(request, columns)) return CSV_NO_SOURCE;
  if (*columns > kCsvMaxColumns) *columns = kCsvMaxColumns;
  for (uint32_t c = 1; c <= *columns; ++c)
    if (g_lengths[c] > *rows) *rows = g_lengths[c];
  if (*rows > kCsvMaxRows) *rows = kCsvMaxRows;
  return CSV_OK;
}

uint32_t csv_column_length(uint32_t column) { return column >= 1 && column <= kCsvMaxColumns ? g_lengths[column] : 0; }

int csv_fetch_cell(const CsvRequest* request, uint32_t row, uint32_t column, CalcValue* out) {
  const CsvSourceOps* ops = ops_of(request);
  if (!ops || !inside(row, column)) return 0;
  return ops->fetch(request, row, column, out) ? 1 : 0;
}

int csv_store_cell(const CsvRequest* request, uint32_t row, uint32_t column, const BcdReal* value) {
  const CsvSourceOps* ops = ops_of(request);
  if (!ops) return CSV_NO_SOURCE;
  if (!inside(row, column)) return 0;
  return ops->store(request, row, column, value);
}

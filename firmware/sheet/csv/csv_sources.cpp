// The sources and targets of a transfer, one small table per kind: its
// dimensions (with each column's length), a cell's value, a cell stored.
// Only rows and columns 1..999 inside a column's length are ever touched.
#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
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
  // A run of values in row order (it may go on into the next rows) at once,
  // when the kind has a faster way than cell by cell (null: none);
  // kCsvRunCellByCell asks for the cell by cell.
  int (*store_run)(const CsvRequest* r, uint32_t row, uint32_t column, uint32_t count, const BcdReal* values);
};
constexpr int kCsvRunCellByCell = -1;

// The row an import gathers before it stores it (index 0 unused).
BcdReal g_row[kCsvMaxColumns + 1];
bool g_given[kCsvMaxColumns + 1];
uint32_t g_row_first = 0, g_row_last = 0;
// Whole rows of a target with a run store, held back to go in as one run
// (each store looks the item up again, which costs more than the reading).
constexpr uint32_t kBlockCells = 1024;
BcdReal g_block[kBlockCells];
uint32_t g_block_row = 0, g_block_cells = 0;
uint32_t g_columns = 0;  // the columns csv_source_dims found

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
int matrix_store_run(const CsvRequest* r, uint32_t row, uint32_t column, uint32_t count, const BcdReal* values) {
  static_assert(sizeof(BcdReal) == 12, "the row store takes 12-byte reals one after the other");
  int c = var_mat_store_run(r->id, row, column, count, values[0].bytes, 1);
  return c == MAT_RUN_COMPLEX ? kCsvRunCellByCell : c;
}

// Kind 3: the sheet's columns A..Z; a column is as long as its last used
// row. Only values travel, never formula texts or formats.
bool sheet_dims(const CsvRequest* r, uint32_t* columns) {
  // A sheet that is missing or not sound has nothing to give or take (and
  // is never made here).
  char name[9] = {};
  str_copy_n(8, name, sheet_of(r));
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
    {lists_dims, lists_fetch, lists_store, nullptr},
    {matrix_dims, matrix_fetch, matrix_store, matrix_store_run},
    {sheet_dims, sheet_fetch, sheet_store, nullptr},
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
  g_columns = *columns;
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

void csv_row_begin() {
  for (uint32_t c = g_row_first; c && c <= g_row_last; ++c) g_given[c] = false;
  g_row_first = g_row_last = 0;
}

void csv_row_put(uint32_t column, const BcdReal* value) {
  if (column < 1 || column > kCsvMaxColumns) return;
  g_row[column] = *value;
  g_given[column] = true;
  if (g_row_first == 0 || column < g_row_first) g_row_first = column;
  if (column > g_row_last) g_row_last = column;
}

namespace {
// `count` values from (row, column) on in row order: in one run when the
// kind can, else cell by cell. 0 or the first refusal.
int store_values(const CsvSourceOps* ops, const CsvRequest* request, uint32_t row, uint32_t column, uint32_t count,
                 const BcdReal* values) {
  int r = ops->store_run ? ops->store_run(request, row, column, count, values) : kCsvRunCellByCell;
  if (r != kCsvRunCellByCell) return r;
  const uint32_t width = g_columns ? g_columns : kCsvMaxColumns;
  for (uint32_t k = 0; k < count; ++k) {
    const uint32_t at = column - 1 + k;
    if (int s = ops->store(request, row + at / width, at % width + 1, &values[k])) return s;
  }
  return 0;
}

// Whether the gathered row fills every column of a matrix-like target.
bool row_is_whole(const CsvSourceOps* ops, uint32_t row) {
  if (!ops->store_run || g_columns == 0 || g_columns > kBlockCells || g_row_first != 1 || g_row_last != g_columns)
    return false;
  for (uint32_t c = 1; c <= g_columns; ++c)
    if (!g_given[c] || !inside(row, c)) return false;
  return true;
}
}  // namespace

int csv_row_flush(const CsvRequest* request) {
  const CsvSourceOps* ops = ops_of(request);
  const uint32_t cells = g_block_cells;
  g_block_cells = 0;
  if (!ops || cells == 0) return 0;
  return store_values(ops, request, g_block_row, 1, cells, g_block);
}

int csv_row_store(const CsvRequest* request, uint32_t row) {
  const CsvSourceOps* ops = ops_of(request);
  if (!ops) return CSV_NO_SOURCE;
  int result = 0;
  if (row_is_whole(ops, row)) {
    // Whole rows one after another join the held-back block.
    if (g_block_cells && (g_block_row + g_block_cells / g_columns != row || g_block_cells + g_columns > kBlockCells))
      result = csv_row_flush(request);
    if (result == 0) {
      if (g_block_cells == 0) g_block_row = row;
      for (uint32_t c = 1; c <= g_columns; ++c) g_block[g_block_cells++] = g_row[c];
    }
    csv_row_begin();
    return result;
  }
  result = csv_row_flush(request);
  // Runs of neighbouring given cells inside the target, each stored at once.
  for (uint32_t c = g_row_first; c && c <= g_row_last && result == 0;) {
    if (!g_given[c] || !inside(row, c)) {
      ++c;
      continue;
    }
    uint32_t end = c;
    while (end + 1 <= g_row_last && g_given[end + 1] && inside(row, end + 1)) ++end;
    result = store_values(ops, request, row, c, end - c + 1, &g_row[c]);
    c = end + 1;
  }
  csv_row_begin();
  return result;
}

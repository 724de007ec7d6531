// The Store operation: a cell or a range of the editor sheet into a letter
// variable, a list, a list file, a matrix or a vector. It reads the sheet
// and never changes it; every shape and memory check comes before the
// first write.
#include <cstring>
#include <utility>

#include "firmware/number/poll/num_poll.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/sheetapp/sheetcmd/sheet_commands.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/matrices/matrices.h"
#include "registry/error_codes.h"

namespace {
// Copies values from the sheet into the calculator's variables. sheet_store_range orders the
// corners, checks them against the sheet and picks the routine for the target kind. Each routine
// reads the target's name, works out the memory needed, and only then deletes or creates anything.
// Lists, alone or as the columns of a list file, are filled by sheet_range_to_list_simple;
// matrices and vectors share store_matrix. Results are error codes passed up unchanged, with 0 for
// success.
constexpr uint32_t kElement = 12, kNewList = 36, kItemEntry = 20, kMaxSide = 999;
constexpr int kFileLists = 26;

const char* sheet() { return g_sheet_edit.sheet_name; }

// A cell's value for a store: 0 for an empty or error cell.
CalcValue cell_value(int column, int row) {
  CalcValue v = {};
  // The value is reset because the fetch may have left an error in it, which must not reach a list
  // or matrix.
  if (!sheet_fetch_cell_value(sheet(), row, column, &v) || val_is_error(v.b)) v = CalcValue{};
  return v;
}

// The number a target names: digits giving lo..hi, else 0.
int target_number(const char* target, int lo, int hi) {
  int n = 0;
  if (!*target) return 0;
  for (const char* p = target; *p; ++p) {
    // Stopping once n exceeds hi keeps a long digit string from overflowing. With hi 26, "1234" is
    // refused at the 4 because n is already 123. Leading zeros are allowed: "05" gives 5.
    if (*p < '0' || *p > '9' || n > hi) return 0;
    n = n * 10 + (*p - '0');
  }
  return n >= lo && n <= hi ? n : 0;
}

// A matrix or vector letter: its code 1-26, else 0.
int target_letter(const char* target) {
  // "C" gives 3; an empty target or one of two characters gives 0.
  return target[0] >= 'A' && target[0] <= 'Z' && !target[1] ? target[0] - 'A' + 1 : 0;
}

int store_variable(const SheetCellRef& start, const char* target) {
  // Taken as unsigned because the tokens of θ and r lie above 0x7F and could be negative as plain
  // char.
  const auto token = static_cast<uint8_t>(target[0]);
  if (target[0] && target[1]) return ERR_SYNTAX;
  if (var_letter_token_slot(token) < 0 || token == 0xC0) return ERR_SYNTAX;
  CalcValue v = {};
  if (!sheet_fetch_cell_value(sheet(), start.row, start.column, &v) || val_is_error(v.b)) return ERR_SYNTAX;
  return var_store_letter(token, v.b) ? ERR_MEMORY : 0;
}

int store_list(const SheetCellRef& start, const SheetCellRef& end, const char* target) {
  // A list has one dimension, so the range must lie in a single row or a single column.
  if (start.column != end.column && start.row != end.row) return ERR_RANGE_CELLS;
  const int number = target_number(target, 1, kFileLists);
  if (!number) return ERR_SYNTAX;
  // A single cell counts as a column of one element.
  const bool along = start.row == end.row && start.column != end.column;
  const uint32_t count = along ? end.column - start.column + 1 : end.row - start.row + 1;
  const auto n = static_cast<uint8_t>(number);
  // Ten cells need 120 bytes in a list that exists and 156 in a new one.
  const uint32_t need = kElement * count + (var_list_dim(0, n) ? 0 : kNewList);
  if (num_poll_break()) return ERR_BREAK;
  if (mm_free_space() < need) return ERR_MEMORY;
  return sheet_range_to_list_simple(start, end, 0, n, along);
}

int store_list_file(const SheetCellRef& start, const SheetCellRef& end, const char* target) {
  const int file_number = target_number(target, 1, 6);
  if (!file_number) return ERR_SYNTAX;
  const auto file = static_cast<uint8_t>(file_number);
  const int columns = end.column - start.column + 1;
  const uint32_t rows = static_cast<uint32_t>(end.row - start.row + 1);
  // What the deletions free and what the new lists take, each with its item
  // entry: nothing is deleted unless every column fits.
  uint64_t freed = 0;
  // The whole file is replaced, so all 26 lists count as freed, including those that get no new
  // column.
  for (int k = 1; k <= kFileLists; ++k) {
    uint32_t bytes = 0, with_headers = 0;
    if (sheet_list_bytes(file, static_cast<uint8_t>(k), &bytes, &with_headers)) return ERR_BREAK;
    freed += with_headers;
  }
  // Three columns of ten rows need 3 * (36 + 120) = 468 bytes.
  const uint64_t need = static_cast<uint64_t>(columns) * (kNewList + kElement * rows);
  if (mm_free_space() + freed < need) return ERR_MEMORY;
  for (int k = 1; k <= kFileLists; ++k) {
    var_list_delete(file, static_cast<uint8_t>(k));
    var_list_companion_delete(file, static_cast<uint8_t>(k));
  }
  for (int k = 0; k < columns; ++k) {
    // Columns are numbered from the range's left edge: C to E go to lists 1 to 3, whatever their
    // place on the sheet.
    const SheetCellRef top = {static_cast<int16_t>(start.column + k), start.row};
    const SheetCellRef bottom = {top.column, end.row};
    if (const int code = sheet_range_to_list_simple(top, bottom, file, static_cast<uint8_t>(k + 1), 0)) return code;
  }
  return 0;
}

int store_matrix(const SheetCellRef& start, const SheetCellRef& end, const char* target, bool vector) {
  const uint32_t rows = static_cast<uint32_t>(end.row - start.row + 1);
  const uint32_t columns = static_cast<uint32_t>(end.column - start.column + 1);
  // A vector may be a row or a column, so one side has to be 1.
  if (vector && rows != 1 && columns != 1) return ERR_RANGE;
  if (rows > kMaxSide || columns > kMaxSide) return ERR_DIMENSION;
  const int code = target_letter(target);
  if (!code) return ERR_SYNTAX;
  const auto c = static_cast<uint8_t>(code);
  // Tells the shared matrix calls which of the two stores is meant: 1 for matrices, 0 for vectors.
  const int matrix = vector ? 0 : 1;
  uint32_t old_rows = 0, old_columns = 0;
  const bool exists = var_mat_dims(c, &old_rows, &old_columns, matrix) == 0 && old_rows && old_columns;
  // The elements of an old matrix count as available because it is deleted first. A range of 2 by
  // 3 needs 72 bytes; over an existing 2 by 2 matrix, 48 of them come from the old one. A new
  // matrix needs 108.
  const uint64_t need = uint64_t{kElement} * rows * columns + (exists ? 0 : kNewList);
  const uint64_t have = uint64_t{mm_free_space()} + (exists ? uint64_t{kElement} * old_rows * old_columns : 0);
  if (have < need) return ERR_MEMORY;
  // Must come before the creation, since the check above has already counted the old elements as
  // free memory.
  if (exists) {
    if (vector)
      var_vct_delete(c);
    else
      stat_delete_matrix(c);
  }
  if ((vector ? var_mat_create_vector(c, rows, columns) : var_mat_create(c, rows, columns, 1)) != 0) return ERR_MEMORY;
  for (uint32_t r = 0; r < rows; ++r)
    for (uint32_t k = 0; k < columns; ++k) {
      if (num_poll_break()) return ERR_BREAK;
      // The sheet is read by column and row but the matrix is written by row and column, from 1:
      // the range's top left cell becomes element (1, 1).
      const CalcValue v = cell_value(start.column + static_cast<int>(k), start.row + static_cast<int>(r));
      if (var_mat_store_element(c, r + 1, k + 1, &v, matrix)) return ERR_MEMORY;
    }
  return 0;
}
}  // namespace

int sheet_list_bytes(uint8_t file, uint8_t number, uint32_t* bytes, uint32_t* with_headers) {
  // After a break neither output is written, so callers must test the result first. A list of 5
  // elements gives 60 and 80 bytes.
  if (num_poll_break()) return ERR_BREAK;
  const uint32_t n = var_list_dim(file, number);
  *bytes = n ? kElement * n : 0;
  *with_headers = n ? *bytes + kItemEntry : 0;
  return 0;
}

int sheet_range_to_list_simple(SheetCellRef start, SheetCellRef end, uint8_t file, uint8_t number, int along) {
  // Ordered here as well because the function can be called directly with corners in any order;
  // the count below relies on it.
  sheet_order_range(&start, &end);
  const uint32_t count = static_cast<uint32_t>(along ? end.column - start.column + 1 : end.row - start.row + 1);
  // The list is created at its full length and then filled, so a break leaves it in place with the
  // elements stored so far.
  if (var_list_create(file, number, count)) return ERR_MEMORY;
  for (uint32_t k = 0; k < count; ++k) {
    if (num_poll_break()) return ERR_BREAK;
    const int column = start.column + (along ? static_cast<int>(k) : 0);
    const int row = start.row + (along ? 0 : static_cast<int>(k));
    const CalcValue v = cell_value(column, row);
    if (var_list_store_element(file, number, k + 1, &v)) return ERR_MEMORY;
  }
  return 0;
}

void sheet_order_range(SheetCellRef* start, SheetCellRef* end) {
  // Columns and rows are swapped independently, so corners B5 and D2 become B2 and D5.
  if (start->column > end->column) std::swap(start->column, end->column);
  if (start->row > end->row) std::swap(start->row, end->row);
}

int sheet_store_range(SheetCellRef start, SheetCellRef end, SheetCellRef, const char* target, int kind) {
  sheet_order_range(&start, &end);
  // Once the corners are ordered, testing the lower limits on start and the upper ones on end
  // covers both cells.
  if (start.column < 1 || end.column > kSheetColumns || start.row < 1 || end.row > kSheetRows) return ERR_RANGE_CELLS;
  switch (kind) {
    case kStoreVariable:
      return store_variable(start, target);
    case kStoreList:
      return store_list(start, end, target);
    case kStoreListFile:
      return store_list_file(start, end, target);
    case kStoreMatrix:
      return store_matrix(start, end, target, false);
    case kStoreVector:
      return store_matrix(start, end, target, true);
    default:
      return ERR_SYNTAX;
  }
}

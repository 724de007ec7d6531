// Writing CSV files: the measure of an export and the export itself, and
// the entries of the list editor and the MATRIX list. The export writes
// under a temporary name beside its file and puts it in place only once
// every byte is written and flushed, so a failure or a break leaves no
// partial file and an older file of that name as it was.
#include <cstring>

#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/number/poll/num_poll.h"
#include "firmware/sheet/csv/csv.h"
#include "firmware/sheet/csv/csv_internal.h"
#include "firmware/sheet/textfile/progress_meter.h"

namespace {
const uint8_t kLineEnd[2] = {'\r', '\n'};

// The bytes of one row as the export writes them.
uint32_t row_size(const CsvRequest* request, uint32_t row, uint32_t columns) {
  uint32_t size = sizeof kLineEnd + (columns - 1);
  for (uint32_t c = 1; c <= columns; ++c) {
    CalcValue v;
    char text[kCsvFieldMax + 1];
    if (csv_fetch_cell(request, row, c, &v)) size += csv_format_cell(&v, text);
  }
  return size;
}

// One row into the file: false when a write failed.
bool write_row(BufferedFile* file, const CsvRequest* request, uint32_t row, uint32_t columns, uint32_t* written) {
  const uint8_t separator = g_csv_settings.separator;
  for (uint32_t c = 1; c <= columns; ++c) {
    CalcValue v;
    char text[kCsvFieldMax + 1];
    uint32_t n = csv_fetch_cell(request, row, c, &v) ? csv_format_cell(&v, text) : 0;
    if (n > 0 && bfile_write(file, text, n) < 0) return false;
    if (c < columns && bfile_write(file, &separator, 1) < 0) return false;
    *written += n + (c < columns ? 1 : 0);
  }
  *written += sizeof kLineEnd;
  return bfile_write(file, kLineEnd, sizeof kLineEnd) >= 0;
}
}  // namespace

int csv_poll(int poll_break) {
  if (poll_break) return num_poll_break();
  if (uint32_t frame = sbar_busy_tick()) sbar_busy_draw(frame);
  return 0;
}

void csv_arm_break() { break_arm(); }

int csv_measure(const CsvRequest* request, uint32_t rows, uint32_t columns, uint32_t* size) {
  *size = 0;
  if (rows == 0 || columns == 0) return CSV_OK;
  for (uint32_t r = 1; r <= rows; ++r) {
    *size += row_size(request, r, columns);
    if (csv_poll(1)) return CSV_BREAK;
  }
  return CSV_OK;
}

int csv_measure_source(uint32_t kind, uint8_t id, const char* sheet_name, uint32_t* size) {
  if (!size) return CSV_BAD_REQUEST;
  *size = 0;
  CsvRequest request;
  request.kind = kind;
  request.id = id;
  request.sheet_name = sheet_name;
  uint32_t rows = 0, columns = 0;
  if (csv_source_dims(&request, &rows, &columns) != CSV_OK) return CSV_NO_SOURCE;
  if (rows == 0 || columns == 0) return CSV_OK;
  csv_arm_break();
  if (csv_measure(&request, rows, columns, size) == CSV_BREAK) return CSV_BREAK;
  return *size > 0 ? CSV_OK : CSV_NO_SOURCE;
}

int csv_export(const CsvRequest* request, StoragePath path) {
  if (!request || !path) return CSV_BAD_REQUEST;
  uint32_t rows = 0, columns = 0, size = 0;
  if (csv_source_dims(request, &rows, &columns) != CSV_OK) return CSV_NO_SOURCE;
  if (rows == 0 || columns == 0) return CSV_OK;
  csv_arm_break();
  if (csv_measure(request, rows, columns, &size) == CSV_BREAK) return CSV_BREAK;
  if (size == 0) return CSV_OK;
  StorageReplace replace;
  BufferedFile file;
  if (bfile_open_replace(path, &replace, &file) != 0) return fls_save_error(CSV_CANNOT_OPEN);
  ProgressMeter meter;
  progress_start(&meter, size);
  int result = CSV_OK;
  for (uint32_t r = 1; r <= rows && result == CSV_OK; ++r) {
    uint32_t written = 0;
    if (!write_row(&file, request, r, columns, &written)) result = CSV_WRITE_FAILED;
    progress_advance(&meter, written);
    if (result == CSV_OK && csv_poll(1)) result = CSV_BREAK;
  }
  if (result == CSV_OK && bfile_flush(&file) != 0) result = CSV_WRITE_FAILED;
  progress_end(&meter);
  // The replacement owns the handle: it closes it when it commits or drops it.
  if (result == CSV_BREAK) {
    fls_replace_abandon(&replace);
    return result;
  }
  return fls_replace_finish(&replace, result, CSV_WRITE_FAILED);
}

int csv_import_matrix(StoragePath path, uint8_t matrix) {
  if (!path) return CSV_BAD_REQUEST;
  CsvRequest request;
  request.kind = CSV_KIND_MATRIX;
  request.id = matrix;
  return csv_import(&request, path);
}

int csv_export_lists(uint8_t list_file, StoragePath path) {
  CsvRequest request;
  request.kind = CSV_KIND_LISTS;
  request.id = list_file;
  return csv_export(&request, path);
}

int csv_export_matrix(uint8_t matrix, StoragePath path) {
  CsvRequest request;
  request.kind = CSV_KIND_MATRIX;
  request.id = matrix;
  return csv_export(&request, path);
}

// Reading CSV files: the pre-scan that measures a file and finds its first
// field that is not a number, and the import into a prepared target. Both
// read fields one after another; every field consumes bytes, so neither
// can run longer than the file is long. Reading polls no break.
#include <cstring>

#include "firmware/sheet/csv/csv.h"
#include "firmware/sheet/csv/csv_internal.h"
#include "firmware/sheet/textfile/progress_meter.h"

namespace {
// One field of a file as the pre-scan and the import see it: the code,
// with a field that is not a number turned into 4, and its value.
struct CsvField {
  int code = 0;
  int separated = 0;
  bool quoted = false;  // begins with a quote character
  BcdReal value{};
};

void read_value_field(BufferedFile* file, CsvField* f) {
  char text[kCsvFieldMax + 1];
  uint32_t length = 0;
  f->code = csv_read_field(file, text, &length, &f->separated);
  f->quoted = length > 0 && (text[0] == '"' || text[0] == '\'');
  csv_set_unusable(&f->value);
  if (f->code == CSV_FIELD_TEXT && !csv_parse_number(text, length, &f->value)) f->code = CSV_FIELD_UNUSABLE;
}

// The first field of the file; a quoted one opens a header line, which is
// skipped and not counted. false on a read failure while skipping.
bool first_field(BufferedFile* file, CsvField* f) {
  read_value_field(file, f);
  if ((f->code != CSV_FIELD_TEXT && f->code != CSV_FIELD_UNUSABLE) || !f->quoted) return true;
  // A header that ended its line already leaves only the line end to skip.
  if (csv_skip_line(file) != 0) return false;
  read_value_field(file, f);
  return true;
}
}  // namespace

int csv_prescan(StoragePath path, CsvScan* scan) {
  if (!path || !scan) return CSV_BAD_REQUEST;
  std::memset(scan, 0, sizeof *scan);
  scan->rows = 1;
  BufferedFile file;
  if (!bfile_open_read(path, &file)) return scan->result = CSV_CANNOT_OPEN;
  uint32_t column = 1, values = 0, bad = 0;
  bool line_has_field = false, any_field = false;
  int result = CSV_BAD_CONTENT;
  CsvField f;
  bool ok = first_field(&file, &f);
  for (bool first = true;; first = false) {
    if (!ok) {
      result = CSV_READ_FAILED;
      break;
    }
    if (!first) read_value_field(&file, &f);
    if (f.code == CSV_FIELD_LINE_END) {
      ++scan->rows;
      if (column > scan->columns) scan->columns = column;  // an empty line counts as one column
      column = 1;
      line_has_field = false;
      continue;
    }
    if (f.code == CSV_FIELD_READ_ERROR) {
      result = CSV_READ_FAILED;
      break;
    }
    if (f.code == CSV_FIELD_FILE_END) {
      if (!line_has_field) {
        --scan->rows;
      } else if (column > scan->columns) {
        scan->columns = column;
      }
      if (!any_field) scan->rows = 0;
      result = values > 0 && bad == 0 ? CSV_OK : CSV_BAD_CONTENT;
      break;
    }
    line_has_field = any_field = true;
    if (f.code == CSV_FIELD_TEXT || f.code == CSV_FIELD_UNUSABLE) {
      if (column <= kCsvMaxColumns) {
        scan->last_row[column - 1] = scan->rows;
        ++values;
        if (f.code == CSV_FIELD_TEXT) {
          ++scan->numbers[column - 1];
        } else {
          ++scan->bad_fields[column - 1];
          if (bad++ == 0) {
            scan->bad_row = scan->rows;
            scan->bad_column = column;
          }
        }
      }
    }
    if (f.separated && column < 0xFFFFFFFFu) ++column;
  }
  bfile_close(&file);
  return scan->result = static_cast<uint32_t>(result);
}

int csv_import(const CsvRequest* request, StoragePath path) {
  if (!request || !path) return CSV_BAD_REQUEST;
  uint32_t rows = 0, columns = 0;
  if (csv_source_dims(request, &rows, &columns) != CSV_OK) return CSV_NO_SOURCE;
  if (rows == 0 || columns == 0) return CSV_OK;
  BufferedFile file;
  if (!bfile_open_read(path, &file)) return CSV_CANNOT_OPEN;
  ProgressMeter meter;
  const int size = fls_file_size(file.handle);
  progress_start(&meter, size > 0 ? static_cast<uint32_t>(size) : 0);
  uint32_t line = 1, column = 1, counted = 0;
  int result = CSV_OK;
  CsvField f;
  bool ok = first_field(&file, &f);
  csv_row_begin();
  csv_row_flush(nullptr);
  for (bool first = true;; first = false) {
    if (!ok) {
      result = CSV_READ_FAILED;
      break;
    }
    if (!first) read_value_field(&file, &f);
    progress_advance(&meter, file.counted - counted);
    counted = file.counted;
    csv_poll(0);
    if (f.code == CSV_FIELD_LINE_END || f.code == CSV_FIELD_FILE_END || f.code == CSV_FIELD_READ_ERROR) {
      // A line's values go in together once it ends (a matrix row in one write).
      if (csv_row_store(request, line) != 0) {
        result = CSV_REFUSED;
        break;
      }
    }
    if (f.code == CSV_FIELD_LINE_END) {
      if (line + 1 > rows) break;  // the target has no further row
      ++line;
      column = 1;
      continue;
    }
    if (f.code == CSV_FIELD_READ_ERROR) {
      result = CSV_READ_FAILED;
      break;
    }
    if (f.code == CSV_FIELD_FILE_END) break;
    // A field that is not a number leaves its element as it was: the error
    // value it reads as is no value an element may hold.
    const uint32_t target = request->first_column + column - 1;
    if (f.code == CSV_FIELD_TEXT && target <= kCsvMaxColumns) csv_row_put(target, &f.value);
    if (f.separated && column < kCsvMaxColumns + 1) ++column;
  }
  // Rows held back go in however the reading ended (values so far stay).
  if (csv_row_flush(request) != 0 && result == CSV_OK) result = CSV_REFUSED;
  progress_end(&meter);
  bfile_close(&file);
  return result;
}

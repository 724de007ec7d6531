#pragma once
// CSV files of the storage memory: the lists of a list file, a matrix or
// the columns of a sheet leave and enter the calculator as lines of fields.
// A pre-scan measures a file and finds its first bad field, an import
// stores a file's numbers into a prepared target, an export writes a source
// (CR LF line ends, no quoting, no header, empty fields for short columns)
// and a measure tells how many bytes that export writes. Numbers travel as
// 15-digit decimals with the chosen decimal mark, fractions as "=a/b" and
// "=w+a/b". Every operation opens and closes its file within one call.
// Firmware thread only.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/sheet/textfile/buffered_file.h"
#include "firmware/storage/fls/fls.h"

constexpr uint32_t kCsvMaxColumns = 999;  // rows and columns stored: 1..999
constexpr uint32_t kCsvMaxRows = 999;
constexpr uint32_t kCsvFieldMax = 63;  // characters a field may hold

// Separators accepted when reading.
constexpr uint32_t kCsvMaskComma = 64;
constexpr uint32_t kCsvMaskSemicolon = 32;
constexpr uint32_t kCsvMaskBlank = 16;
constexpr uint32_t kCsvMaskTab = 128;

struct CsvSettings {
  uint32_t separator_mask = kCsvMaskComma;
  uint8_t separator = ',';     // written between fields
  uint8_t decimal_mark = '.';  // read and written
};
// The process-wide settings, set by the CSV settings screen.
extern CsvSettings g_csv_settings;
// Sets one of the three combinations: 1 comma and '.', 2 semicolon and '.',
// 3 semicolon and ','. false (nothing changed) for any other number.
bool csv_settings_choose(int combination);

enum CsvKind : uint32_t { CSV_KIND_LISTS = 1, CSV_KIND_MATRIX = 2, CSV_KIND_SHEET = 3 };

// What one transfer works on. The column lengths that csv_source_dims
// fills live in this module's static storage (csv_column_length), not in
// the request, so a request is small enough for any frame.
struct CsvRequest {
  uint32_t kind = CSV_KIND_MATRIX;
  uint8_t id = 0;                    // kind 1: list file number; kind 2: matrix number (1-26 "MAT_A".."MAT_Z")
  uint8_t first_column = 1;          // target column of the file's first column
  const char* sheet_name = nullptr;  // kind 3: the sheet; null or empty: the current one
};

// The pre-scan's record, filled in this order.
struct CsvScan {
  uint32_t result;
  uint32_t rows;                        // data lines (a skipped header line is not counted)
  uint32_t columns;                     // the most fields on one line
  uint32_t bad_row;                     // line of the first field that is not a number, 0 when none
  uint32_t bad_column;                  // its column
  uint32_t numbers[kCsvMaxColumns];     // per column: fields read as numbers
  uint32_t bad_fields[kCsvMaxColumns];  // per column: fields that are not numbers
  uint32_t last_row[kCsvMaxColumns];    // per column: the last line with a field there
};

enum CsvFieldCode : int {
  CSV_FIELD_LINE_END = 1,
  CSV_FIELD_EMPTY = 2,     // a separator came first
  CSV_FIELD_TEXT = 3,      // a field of at most 63 characters
  CSV_FIELD_UNUSABLE = 4,  // 64 characters or more, or not a number once read
  CSV_FIELD_READ_ERROR = 5,
  CSV_FIELD_FILE_END = 6,  // the file ended before any character
};

enum CsvResult : int {
  CSV_OK = 0,
  CSV_BAD_REQUEST = 1,  // no path or no record
  CSV_CANNOT_OPEN = 2,  // the file cannot be opened or created
  CSV_READ_FAILED = 3,
  CSV_WRITE_FAILED = 4,  // no file is left behind, an older one stays as it was
  CSV_BAD_CONTENT = 5,
  CSV_REFUSED = 6,    // the target refused a value; the values stored before stay
  CSV_NO_SOURCE = 7,  // the source cannot be measured or holds nothing to write
  CSV_BREAK = 8,
};

// ---- fields ---------------------------------------------------------------
// One field read byte by byte: its text (at most 63 characters and a 0)
// goes to text[64], its length to *length; *separated is 1 when the field
// was ended by a separator (so another field follows on the line). A CR or
// LF that ends a field is pushed back for the next call.
int csv_read_field(BufferedFile* file, char* text, uint32_t* length, int* separated);
// The rest of the line up to and with its line end: 0, or -1 on a read failure.
int csv_skip_line(BufferedFile* file);
// 1 when the byte is a separator the settings accept.
int csv_is_separator(uint8_t byte);

// ---- numbers --------------------------------------------------------------
// A field's text as a number: 1 with the value; 0 when the text is not a
// number or cannot be stored, the value then the error value F0 00...
int csv_parse_number(const char* text, uint32_t length, BcdReal* out);
// The error value F0 00... that a field which is not a number leaves.
void csv_set_unusable(BcdReal* out);

// The field text of a value (real part only) into out (at least 64 bytes):
// its length; 0 (empty field) for what is not a number.
uint32_t csv_format_cell(const CalcValue* value, char* out);
// A stored fraction form as "=n/d", "=w+n/d" (negative "=-n/d", "=-w-n/d"):
// its length, 0 for a malformed form.
uint32_t csv_format_fraction(const BcdReal* value, char* out);

// ---- sources and targets --------------------------------------------------
// Rows and columns of the request's source or target, and the length of each
// of its columns 1..999 into the static column lengths: 0, or CSV_NO_SOURCE.
int csv_source_dims(const CsvRequest* request, uint32_t* rows, uint32_t* columns);
// The length csv_source_dims found for column 1..999 (0 elsewhere).
uint32_t csv_column_length(uint32_t column);
// 1 with the cell's value, 0 when there is none (outside its column's length).
int csv_fetch_cell(const CsvRequest* request, uint32_t row, uint32_t column, CalcValue* out);
// 0 stored or dropped (outside the column's length); else the target's
// refusal code.
int csv_store_cell(const CsvRequest* request, uint32_t row, uint32_t column, const BcdReal* value);
// An import's rows, gathered and then stored in runs of neighbouring cells
// (whole rows of a matrix held back to go in together): begin forgets what
// was gathered for the row, put keeps a value for column 1..999, store
// stores what was put at `row` as csv_store_cell would (or holds it back)
// and begins the next row, flush stores what is held back. 0 or the first
// refusal (the runs stored before it stay).
void csv_row_begin();
void csv_row_put(uint32_t column, const BcdReal* value);
int csv_row_store(const CsvRequest* request, uint32_t row);
int csv_row_flush(const CsvRequest* request);

// ---- operations -----------------------------------------------------------
int csv_prescan(StoragePath path, CsvScan* scan);
int csv_import(const CsvRequest* request, StoragePath path);
// A CsvResult, or when the host gave its reason for a failed save the
// error box code of fls_replace_finish (42, 45, 96; 97 for a file in place
// whose folder was not synced).
int csv_export(const CsvRequest* request, StoragePath path);
// The bytes the export of rows x columns writes, with the break polled once a
// row: 0, or CSV_BREAK.
int csv_measure(const CsvRequest* request, uint32_t rows, uint32_t columns, uint32_t* size);
int csv_measure_source(uint32_t kind, uint8_t id, const char* sheet_name, uint32_t* size);

// The entries of the list editor and the MATRIX list.
int csv_import_matrix(StoragePath path, uint8_t matrix);
int csv_export_lists(uint8_t list_file, StoragePath path);
int csv_export_matrix(uint8_t matrix, StoragePath path);

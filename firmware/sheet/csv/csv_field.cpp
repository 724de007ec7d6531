// Reading one field of a CSV file byte by byte. A field ends at an accepted
// separator (consumed, unless inside quotes), at CR or LF (pushed back, even
// inside quotes) or at the end of the file; quote characters stay part of
// the text. Whatever the file holds, every call consumes at least one byte
// or reports the end, so no reader of fields can loop.
#include "firmware/sheet/csv/csv.h"

namespace {
bool line_end(uint8_t b) { return b == '\r' || b == '\n'; }
}  // namespace

int csv_read_field(BufferedFile* file, char* text, uint32_t* length, int* separated) {
  *length = 0;
  *separated = 0;
  text[0] = 0;
  uint8_t b = 0;
  int r = bfile_read_byte(file, &b);
  if (r < 0) return CSV_FIELD_READ_ERROR;
  if (r == 0) return CSV_FIELD_FILE_END;
  if (csv_is_separator(b)) return *separated = 1, CSV_FIELD_EMPTY;
  if (b == '\n') return CSV_FIELD_LINE_END;
  if (b == '\r') {
    uint8_t next = 0;
    // CR LF is one line end; any other byte after CR starts the next line.
    if (bfile_read_byte(file, &next) == 1 && next != '\n') bfile_unread_byte(file, next);
    return CSV_FIELD_LINE_END;
  }
  uint8_t quote = (b == '"' || b == '\'') ? b : 0;
  uint32_t n = 0;
  bool too_long = false;
  for (;;) {
    // A field longer than 63 characters is read to its end all the same
    // (so that the next field starts where it should) but not kept.
    if (n < kCsvFieldMax)
      text[n++] = static_cast<char>(b);
    else
      too_long = true;
    r = bfile_read_byte(file, &b);
    if (r < 0) {
      text[n] = 0;
      *length = n;
      return CSV_FIELD_READ_ERROR;
    }
    if (r == 0) break;
    if (line_end(b)) {
      bfile_unread_byte(file, b);
      break;
    }
    if (quote) {
      if (b == quote) quote = 0;  // closes; the character stays in the text
    } else if (csv_is_separator(b)) {
      *separated = 1;
      break;
    }
  }
  text[n] = 0;
  *length = n;
  return too_long ? CSV_FIELD_UNUSABLE : CSV_FIELD_TEXT;
}

int csv_skip_line(BufferedFile* file) {
  for (;;) {
    uint8_t b = 0;
    int r = bfile_read_byte(file, &b);
    if (r < 0) return -1;
    if (r == 0 || b == '\n') return 0;
    if (b == '\r') {
      if (bfile_read_byte(file, &b) == 1 && b != '\n') bfile_unread_byte(file, b);
      return 0;
    }
  }
}

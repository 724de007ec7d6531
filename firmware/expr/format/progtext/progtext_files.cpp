// Program text files of the storage memory: measure, import and export.
#include "firmware/expr/format/progtext/progtext_text.h"
#include "firmware/storage/fls/fls_replace.h"

// Passing no buffer and capacity 0 makes the reader count token bytes without storing them. Apart
// from a missing argument, every outcome is also left in out->status.
int prog_text_measure(StoragePath path, ProgTextMeasure* out) {
  if (!path || !out) return PROG_MISSING_ARGUMENT;
  BufferedFile file;
  if (!bfile_open_read(path, &file)) return out->status = PROG_CANNOT_OPEN;
  out->status = prog_read_text_file(&file, nullptr, 0, &out->length, &out->mode, nullptr);
  bfile_close(&file);
  return out->status;
}

int prog_text_import(StoragePath path, uint8_t* buffer, uint32_t capacity, uint32_t* length, int* mode) {
  if (!path || !buffer || !length || !mode) return PROG_MISSING_ARGUMENT;
  BufferedFile file;
  if (!bfile_open_read(path, &file)) return PROG_CANNOT_OPEN;
  ProgressMeter meter;
  int size = fls_file_size(file.handle);
  // The meter's total is the file size in bytes, matching the text bytes the reader reports as
  // consumed; a negative size becomes 0 instead of a huge unsigned total.
  progress_start(&meter, size > 0 ? static_cast<uint32_t>(size) : 0);
  int r = prog_read_text_file(&file, buffer, capacity, length, mode, &meter);
  progress_end(&meter);
  bfile_close(&file);
  return r;
}

int prog_text_export(StoragePath path, const uint8_t* program, uint32_t program_length, int header_mode,
                     uint32_t* text_length) {
  if (!path || !program || !text_length) return PROG_MISSING_ARGUMENT;
  // On entry text_length may carry a length counted earlier, which serves only as the meter's
  // total. With 0, a first pass without a file counts the text.
  uint32_t total = *text_length;
  if (total == 0) {
    prog_write_text_file(nullptr, &total, program, program_length, header_mode, nullptr);
    if (total == 0) return PROG_OK;
  }
  *text_length = 0;
  StorageReplace replace;
  BufferedFile file;
  if (bfile_open_replace(path, &replace, &file) != 0) return fls_save_error(PROG_CANNOT_OPEN);
  ProgressMeter meter;
  progress_start(&meter, total);
  // Counts again from 0, so the caller receives the length of this pass, not the estimate passed
  // in.
  int r = prog_write_text_file(&file, text_length, program, program_length, header_mode, &meter);
  progress_advance(&meter, 0);
  progress_end(&meter);
  // The replacement owns the handle: it closes it when it commits or drops it.
  if (r == PROG_BREAK) {
    // A break drops the replacement and returns its own code. Every other result, write errors
    // included, goes through fls_replace_finish, which receives r.
    fls_replace_abandon(&replace);
    return r;
  }
  return fls_replace_finish(&replace, r, PROG_WRITE_ERROR);
}

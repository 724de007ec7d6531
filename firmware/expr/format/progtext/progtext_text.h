#pragma once
// Program text files: programs (token strings) written as text, each token
// by its name, lines ending with CR LF after an optional mode header, and
// read back by longest match. The reader and writer run over a byte source
// and a byte sink: a storage file through its block buffer, or memory.
#include <cstdint>
#include <string>

#include "firmware/sheet/textfile/buffered_file.h"
#include "firmware/sheet/textfile/progress_meter.h"
#include "firmware/storage/fls/fls.h"

// Result codes.
enum ProgTextResult : int {
  PROG_OK = 0,
  PROG_MISSING_ARGUMENT = 1,
  PROG_CANNOT_OPEN = 2,
  PROG_READ_ERROR = 3,
  PROG_WRITE_ERROR = 4,
  PROG_BUFFER_FULL = 5,  // the next token would pass the capacity
  PROG_END_OF_DATA = 6,  // internal: nothing left to read
  PROG_BREAK = 7,
};

// The file's first line: 0 "'ProgramMode:RUN", 1 "'ProgramMode:BASE", 2 none.
enum ProgTextMode : int { PROG_MODE_RUN = 0, PROG_MODE_BASE = 1, PROG_MODE_NONE = 2 };

// 0 normal, 1 in a comment (after '), 2 in a string (after ").
extern int g_prog_text_state;

// Where the reader takes bytes: 1 with a byte, 0 at the end, -1 on failure.
struct ProgByteSource {
  virtual int read_byte(uint8_t* byte) = 0;
  virtual ~ProgByteSource() = default;
};
// Where the writer puts text: 0, or -1 on failure.
struct ProgByteSink {
  virtual int write(const uint8_t* bytes, uint32_t n) = 0;
  virtual int flush() = 0;
  virtual ~ProgByteSink() = default;
};

// A storage file through its block buffer.
struct BfileSource : ProgByteSource {
  explicit BfileSource(BufferedFile* f) : file(f) {}
  int read_byte(uint8_t* byte) override { return bfile_read_byte(file, byte); }
  BufferedFile* file;
};
struct BfileSink : ProgByteSink {
  explicit BfileSink(BufferedFile* f) : file(f) {}
  int write(const uint8_t* bytes, uint32_t n) override { return bfile_write(file, bytes, n) < 0 ? -1 : 0; }
  int flush() override { return bfile_flush(file); }
  BufferedFile* file;
};
// Bytes in memory.
struct MemorySource : ProgByteSource {
  MemorySource(const uint8_t* b, uint32_t n) : bytes(b), length(n) {}
  int read_byte(uint8_t* byte) override {
    if (at >= length) return 0;
    *byte = bytes[at++];
    return 1;
  }
  const uint8_t* bytes;
  uint32_t length;
  uint32_t at = 0;
};
// The written text collected in memory.
struct StringSink : ProgByteSink {
  int write(const uint8_t* bytes, uint32_t n) override {
    text.append(reinterpret_cast<const char*>(bytes), n);
    return 0;
  }
  int flush() override { return 0; }
  std::string text;
};

// After a single-byte token: 0x0D ends strings and comments, 0x22 opens or
// closes a string, 0x27 opens a comment outside a string.
void prog_track_state(uint8_t token);

// Reads tokens from `source` into `out` (capacity 0: counts only); `length`
// gets the token bytes stored (or counted), `mode` the header's mode.
// 0, 3 read error, 5 buffer full (the tokens so far kept), 7 break.
int prog_read_text(ProgByteSource* source, uint8_t* out, uint32_t capacity, uint32_t* length, int* mode,
                   ProgressMeter* progress);
// Writes the program's text to `sink` (null: counts only) with the header of
// `header_mode` (0 or 1; any other: none); `text_length` gets its bytes.
// 0, 4 write error, 7 break.
int prog_write_text(ProgByteSink* sink, uint32_t* text_length, const uint8_t* program, uint32_t program_length,
                    int header_mode, ProgressMeter* progress);

// The same over a storage file's block buffer.
int prog_read_text_file(BufferedFile* file, uint8_t* out, uint32_t capacity, uint32_t* length, int* mode,
                        ProgressMeter* progress);
int prog_write_text_file(BufferedFile* file, uint32_t* text_length, const uint8_t* program,
                         uint32_t program_length, int header_mode, ProgressMeter* progress);

struct ProgTextMeasure {
  int status = 0;
  int mode = PROG_MODE_NONE;
  uint32_t length = 0;
};
// Counts the token bytes of a text file; the result is also `out->status`.
int prog_text_measure(StoragePath path, ProgTextMeasure* out);
// Reads a text file's tokens into `buffer` with a progress display.
int prog_text_import(StoragePath path, uint8_t* buffer, uint32_t capacity, uint32_t* length, int* mode);
// Writes a program as a text file. The old file at `path` stays whole until
// the new text is complete: it is written under a temporary name and put in
// its place at the end, so a failed or broken export loses nothing.
// `text_length`: 0 to have the text counted first (an empty text then ends
// the call with 0); it gets the length written. A ProgTextResult, or when
// the host gave its reason for a failed save the error box code of
// fls_replace_finish (42, 45, 96; 97 for a file in place whose folder was
// not synced).
int prog_text_export(StoragePath path, const uint8_t* program, uint32_t program_length, int header_mode,
                     uint32_t* text_length);

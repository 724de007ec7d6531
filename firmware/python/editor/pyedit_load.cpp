// Loading a script into the text block: UTF-8 characters as the
// calculator's codes, every line-end style, tabs as two blanks, and a script
// that does not fit refused without opening the editor.
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/python/editor/pyedit.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/python/syntax/pyedit_colour.h"
#include "firmware/screen/charset_map.h"
#include "registry/error_codes.h"

namespace {
int read_byte(void* ctx) {
  uint8_t b = 0;
  return pyport_read(*static_cast<int*>(ctx), &b, 1) == 1 ? b : -1;
}
}  // namespace

namespace {
// The byte source with room to put back the bytes a cut-off UTF-8
// character read too far.
struct ByteReader {
  int (*next)(void* ctx);
  void* ctx;
  int back[4];
  int count = 0;
  int get() { return count ? back[--count] : next(ctx); }
  void unget(int b) { back[count++] = b; }
};

// The cells of the character that starts with byte b (0x80 and above): one
// cell with the calculator's code, one cell of the table of characters
// without a code, or each byte kept as it is when they are no UTF-8
// character; -1 when the table is full.
int utf8_cells(ByteReader& in, int b, uint16_t cells[4]) {
  uint8_t bytes[4] = {static_cast<uint8_t>(b)};
  const unsigned want = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
  unsigned got = 1;
  while (got < want) {
    const int c = in.get();
    if (c < 0x80 || c > 0xBF) {
      if (c >= 0) in.unget(c);
      break;
    }
    bytes[got++] = static_cast<uint8_t>(c);
  }
  char32_t cp = 0;
  const bool whole = charset_utf8_decode(bytes, got, &cp) == got;
  const unsigned code = whole ? charset_unicode_to_code(cp) : 0;
  if (code >= 0x80 && pyedit_cell_of_code(code) == code) {
    cells[0] = static_cast<uint16_t>(code);
    return 1;
  }
  if (whole) {
    cells[0] = pyedit_foreign_cell(cp);
    return cells[0] ? 1 : -1;
  }
  for (unsigned i = 0; i < got; ++i) cells[i] = static_cast<uint16_t>(kPyeditKeptByte + bytes[i]);
  return static_cast<int>(got);
}
}  // namespace

int pyedit_fill(int (*next)(void* ctx), void* ctx, int* line_count, int* widest) {
  PyeditBlock* block = g_pyedit.block;
  ByteReader in{next, ctx, {}};
  pyedit_foreign_reset();
  int line = 0, cell = 0;  // where the next cell goes (both from 0)
  bool overflow = false;
  int b = in.get();
  while (b >= 0 && !overflow) {
    if (b == '\r' || b == '\n') {
      if (line >= kPyeditLines) {
        overflow = true;
        break;
      }
      block->lines[line].cells[cell] = kPyeditEndMark;  // cell 256 at the latest
      ++line;
      cell = 0;
      int following = in.get();
      const int partner = b == '\r' ? '\n' : '\r';
      if (following == partner) following = in.get();
      b = following;
      continue;
    }
    uint16_t cells[4] = {' ', ' '};
    int n = 1;  // a TAB is two blanks, each a character of its own
    if (b == '\t') {
      n = 2;
    } else if (b >= 0x80) {
      n = utf8_cells(in, b, cells);
      if (n < 0) {
        overflow = true;  // more distinct characters than the table holds
        break;
      }
    } else {
      cells[0] = pyedit_cell_of_code(static_cast<unsigned>(b));
    }
    for (int i = 0; i < n; ++i) {
      if (line >= kPyeditLines || cell >= kPyeditLineMax) {
        overflow = true;
        break;
      }
      block->lines[line].cells[cell++] = cells[i];
    }
    b = in.get();
  }
  if (overflow) return 0;
  if (line >= kPyeditLines) {
    // 300 full lines: the end of text takes the place of the last end mark.
    line = kPyeditLines - 1;
    cell = pyedit_line_length(kPyeditLines);
  }
  block->lines[line].cells[cell] = kPyeditEndText;
  int count = pyedit_line_count(block);
  int wide = pyedit_line_lengths(block, count);
  pyedit_colour_text(block);
  if (line_count) *line_count = count;
  if (widest) *widest = wide;
  return 1;
}

int pyedit_load_core(const char* name, int* line_count, int* widest) {
  pyedit_clear_from_line(1);
  sbar_busy_show();
  int handle = pyport_open(1, name);
  if (handle < 0) return 0;
  int ok = pyedit_fill(read_byte, &handle, line_count, widest);
  pyport_close(handle);
  if (!ok) {
    pyedit_clear_from_line(1);
    return -ERR_INVALID_DATA_SIZE;
  }
  g_pyedit.modified = 0;
  return 1;
}

int pyedit_load(const char* name, int* line_count, int* widest) {
  int r = pyedit_load_core(name, line_count, widest);
  if (r == -ERR_INVALID_DATA_SIZE) err_show_box(ERR_INVALID_DATA_SIZE, 1);
  return r == 1 ? 1 : 0;
}

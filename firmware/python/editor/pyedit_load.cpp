// Loading a script into the text block: every line-end style, tabs as two
// blanks, and a script that does not fit refused without opening the editor.
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/python/editor/pyedit.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/python/syntax/pyedit_colour.h"

namespace {
int read_byte(void* ctx) {
  uint8_t b = 0;
  return pyport_read(*static_cast<int*>(ctx), &b, 1) == 1 ? b : -1;
}
}  // namespace

int pyedit_fill(int (*next)(void* ctx), void* ctx, int* line_count, int* widest) {
  PyeditBlock* block = g_pyedit.block;
  int line = 0, cell = 0;  // where the next cell goes (both from 0)
  bool overflow = false;
  int b = next(ctx);
  while (b >= 0 && !overflow) {
    if (b == '\r' || b == '\n') {
      if (line >= kPyeditLines) {
        overflow = true;
        break;
      }
      block->lines[line].cells[cell] = kPyeditEndMark;  // cell 256 at the latest
      ++line;
      cell = 0;
      int following = next(ctx);
      const int partner = b == '\r' ? '\n' : '\r';
      if (following == partner) following = next(ctx);
      b = following;
      continue;
    }
    if (line >= kPyeditLines || cell >= kPyeditLineMax) {
      overflow = true;
      break;
    }
    if (b == '\t') {
      // Two blanks; the second one is a character of its own.
      block->lines[line].cells[cell++] = ' ';
      if (cell >= kPyeditLineMax) {
        overflow = true;
        break;
      }
      block->lines[line].cells[cell++] = ' ';
    } else {
      block->lines[line].cells[cell++] = pyedit_cell_of_byte(static_cast<uint8_t>(b));
    }
    b = next(ctx);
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
    return -PYEDIT_ERR_DATA_SIZE;
  }
  g_pyedit.modified = 0;
  return 1;
}

int pyedit_load(const char* name, int* line_count, int* widest) {
  int r = pyedit_load_core(name, line_count, widest);
  if (r == -PYEDIT_ERR_DATA_SIZE) err_show_box(PYEDIT_ERR_DATA_SIZE, 1);
  return r == 1 ? 1 : 0;
}

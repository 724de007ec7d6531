// The line under both condition entries: drawn on the condition's row from
// column 8 to 21 after its label, at most 255 bytes.
#include <cstring>

#include "firmware/input/input.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/sheetapp/condentry/cond_entry_internal.h"

namespace {
// The functions share one CondEntryLine, and cond_entry_begin comes first because it clears the
// whole struct and sets the row that drawing and the cursor keys use. Edits go through the input
// module, which gets the buffer with its 255-byte limit and moves the cursor. The entries' key
// loops call cond_entry_draw before each key read.
constexpr int kFirstColumn = 8, kLastColumn = 21, kColonColumn = 7;
constexpr int kRowHeight = 24, kColumnWidth = 18, kScreenRight = 383;
constexpr int kBlack = 0, kWhite = 7;

// Rows count from 1: row 1 starts at y 0, row 3 at y 48.
int row_y(int row) { return kRowHeight * (row - 1); }
}  // namespace

void cond_entry_copy(char* out, const char* text) {
  int n = 0;
  for (int next = 0; text[n]; n = next) {
    // The length grows only after the whole character is known to fit: a two-byte one starting at
    // 254 would end at 256, so the copy stops at 254 bytes. The terminator thus lands at index 255
    // at the latest.
    next = n + input_char_width_at(text, n);
    if (next > kCondEntryCapacity) break;
  }
  std::memcpy(out, text, static_cast<size_t>(n));
  out[n] = 0;
}

void cond_entry_begin(CondEntryLine* line, int row, int32_t label, const char* text) {
  // This wipes the buffer before the text is read, so the text must not point into the same line.
  std::memset(line, 0, sizeof *line);
  line->row = row;
  line->label = label;
  if (text) cond_entry_copy(line->buf, text);
  line->cursor = input_text_length(line->buf);
  const int y = row_y(row);
  disp_fill_rect_area(0, y, kScreenRight, y + kRowHeight - 1, 1, kWhite);
  msg_print_xy(-1, y, label, 0, kBlack, 0);
  disp_print_xy_colours(kColumnWidth * (kColonColumn - 1), y, ":", kBlack, kWhite, 0);
}

void cond_entry_draw(CondEntryLine* line) {
  // The scroll returned is kept as the start for the next draw.
  line->scroll = input_draw_line(0, line->buf, line->scroll, line->cursor, line->cursor, kFirstColumn, row_y(line->row),
                                 kLastColumn, 0, 0, 0);
}

void cond_entry_put(CondEntryLine* line, uint32_t code) {
  line->cursor = input_put_char(line->cursor, line->buf, kCondEntryCapacity, code);
}

bool cond_entry_edit_key(CondEntryLine* line, uint32_t code) {
  switch (code) {
    case KEY_XTHETAT:
      cond_entry_put(line, key_xthetat_token());
      return true;
    case KEY_AC:
    case KEY_LEFT:
    case KEY_RIGHT:
    case KEY_DEL:
    case KEY_PASTE:
    case KEY_CLIP_LEFT:
    case KEY_CLIP_RIGHT:
      input_cursor_keys(&line->cursor, code, &line->scroll, line->buf, kCondEntryCapacity, kFirstColumn,
                        row_y(line->row), 0, kLastColumn, 0, 0);
      return true;
    default:
      return false;
  }
}

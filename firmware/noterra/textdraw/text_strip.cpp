// A whole text strip: its rows under the wrap rule with their marks, and
// the text cursor placed in pixels in the colour the marking asks for.
#include <algorithm>
#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/textdraw/notr_textdraw.h"
#include "firmware/noterra/wrap/notr_wrap.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/print/text_cursor.h"
#include "host/core/host_screen.h"

namespace {
constexpr int kRowPixels = 24;
constexpr int kCellPixels = 18;
constexpr int kCursorHeight = 22;
constexpr int kBlockCursorCode = 12;  // flash kind 0x40
constexpr uint8_t kBlack = 0, kWhite = 7;

int paper_of(uint8_t colour) { return (colour >> 4) & 7; }

// Whether the cursor stands before the anchor of an active selection.
bool before_anchor(int32_t n, int cursor) {
  const NotrState& s = g_notr_state;
  if (s.sel_anchor_pos < 0) return false;
  return n < s.sel_anchor || (n == s.sel_anchor && cursor < s.sel_anchor_pos);
}

void place_cursor(const NotrLineBuffer* line, const uint8_t* colors, int32_t n, int cursor, int x, int y, int mark_mode,
                  int mark_colour) {
  g_cursor.colour = kBlack;
  g_cursor.background = kWhite;
  const char* text = reinterpret_cast<const char*>(line->text);
  const int length = static_cast<int>(str_length(text));
  if (length > 0 && cursor < length && g_setup_record[SETUP_INSERT] == 1) {
    if (line->has_colors && paper_of(colors[cursor]) != kWhite) g_cursor.background = paper_of(colors[cursor]);
    disp_set_cursor_kind(kBlockCursorCode);
  } else {
    if (setup_shift_state() == SHIFT_CLIP) {
      const int under = cursor < length ? paper_of(colors[cursor]) : kWhite;
      const bool behind = !before_anchor(n, cursor);
      if (mark_mode == NOTR_MARK_SELECT && !behind)
        g_cursor.colour = static_cast<uint8_t>(under);
      else if (mark_mode == NOTR_MARK_BACKGROUND && mark_colour != kWhite)
        g_cursor.colour = static_cast<uint8_t>(behind ? mark_colour : under);
      else if (mark_mode == NOTR_MARK_TEXT && mark_colour != kWhite)
        g_cursor.colour = static_cast<uint8_t>(mark_colour);
    }
    g_setup_record[SETUP_INSERT] = 2;
    disp_cursor_from_shift();
  }
  const uint32_t kind = g_cursor.kind;
  host_set_cursor_px(x, y, y, kCursorHeight);
  g_cursor.kind = kind;
}
}  // namespace

void notr_draw_text_strip(const NotrLineBuffer* line, int32_t n, int y, int cursor, int show_cursor, int mark_mode,
                          int mark_colour) {
  if (!line) return;
  const char* text = reinterpret_cast<const char*>(line->text);
  uint8_t plain[kNotrTextBuffer];
  std::memset(plain, kNotrPlainColor, sizeof plain);
  const uint8_t* colors = line->has_colors ? line->colors : plain;
  NotrSelRows sel;
  const int sel_kind = notr_sel_rows(&sel, text, n, cursor);
  // Every row's span from one walk of the text (a row is at least a byte,
  // the cursor's row behind a full last row aside).
  constexpr int kRoom = static_cast<int>(kNotrTextBuffer) + 1;
  int starts[kRoom], ends[kRoom];
  const int rows = std::min(notr_wrap_row_spans(text, starts, ends, kRoom), kRoom);
  for (int r = 0; r < rows; ++r) {
    const int start = starts[r], end = ends[r];
    // The cell behind the text is drawn too: a blank on a short last row.
    char codes[kNotrTextBuffer + 2] = {};
    uint8_t row_colors[kNotrTextBuffer + 2];
    std::memset(row_colors, kNotrPlainColor, sizeof row_colors);
    int length = end - start;
    std::memcpy(codes, text + start, static_cast<size_t>(length));
    std::memcpy(row_colors, colors + start, static_cast<size_t>(length));
    int chars = 0;
    for (int p = start; p < end; p += str_is_lead_byte(static_cast<uint8_t>(text[p])) ? 2 : 1) ++chars;
    if (r == rows - 1 && chars < kNotrWrapColumns) codes[length++] = ' ';
    notr_draw_text_row(codes, length, y + kRowPixels * r, notr_row_mark_kind(sel_kind, sel, r), sel.first_column,
                       sel.last_column, mark_mode, mark_colour, row_colors);
  }
  if (!show_cursor) return;
  int column = 0, row = 0;
  notr_wrap_offset_to_pos(text, cursor, &column, &row);
  place_cursor(line, colors, n, cursor, column * kCellPixels, y + kRowPixels * row, mark_mode, mark_colour);
}

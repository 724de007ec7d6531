// Redrawing the document view: every visible strip drawn by its kind around
// the current one, the scroll bar and the status area.
#include <cstring>

#include "firmware/expr/mathio/edit/math_edit_state.h"
#include "firmware/expr/mathio/insert/mathio_insert.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/noterra/docitem/doc_internal.h"
#include "firmware/noterra/picture/notr_picture.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/state/notr_text_length.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/noterra/textdraw/notr_textdraw.h"
#include "firmware/noterra/view/notr_view.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/scrollbar/title_band.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "firmware/tokens/token_text.h"

namespace {
// Draws the visible part of the document outwards from the current strip. notr_redraw_document
// clears the view, then draws the current strip at cur_strip_y, those below it and those above it,
// and finishes with the scroll bar and status area. notr_draw_strip picks the drawing by kind and
// inverts the current strip for some kinds. Drawing is not read-only: a calculation line's scroll
// word is written back to its strip.
constexpr uint32_t kReservedAt = 4;  // a calculation line's scroll word
constexpr int kTitleBytes = 8;
constexpr int kAppNameChars = 16;
constexpr uint8_t kEmptyCalcLine = 0xD8;
constexpr uint32_t kStateNotes = 891, kStateBadge = 771, kStateOther = 895;
constexpr uint16_t kColourRequest = 0x8000, kFullColour = 0x0010;

// The comparison ends at the terminator after "@NOTR", so a longer folder name with the same start
// does not match.
bool notes_running() { return std::strncmp(g_kern_app_folder, "@NOTR", 8) == 0; }  // ascii: app folder name

// The title's first 8 bytes, cut before a two-byte character that would
// not fit whole.
void draw_title(int32_t n, int top) {
  const char* text = notr_strip_text(n);
  // A title whose top lies above the view is left out whole, not drawn in part.
  if (!text || top < 0) return;
  char title[kTitleBytes + 1] = {};
  // Xmin (0x7F 0x00) is a whole character, not the title's end.
  const int bytes = str_fit_length(text, notr_text_length(text), kTitleBytes);
  std::memcpy(title, text, static_cast<size_t>(bytes));
  const TitleRect band = {0, top, kScreenWidth - 1, top + 23};
  disp_draw_title_centred(&band, top, title);
}

void draw_app_name(int32_t n, int top) {
  const char* text = notr_strip_text(n);
  // The text row is 5 below the strip's top, so a strip starting up to 5 rows above the view still
  // shows its name.
  if (!text || top + 5 < 0 || top + 5 >= kNotrViewRows) return;
  char shown[2 * kAppNameChars + 2] = {};
  input_tokens_to_text_n(shown, text, 2 * kAppNameChars + 1);
  // At most 16 characters.
  int i = 0;
  // A lead byte counts with its follower as one character. The check of shown[i + 1] keeps a lead
  // byte at the very end from carrying the index past the terminator.
  for (int chars = 0; shown[i] && chars < kAppNameChars; ++chars)
    i += str_is_lead_byte(static_cast<uint8_t>(shown[i])) && shown[i + 1] ? 2 : 1;
  shown[i] = '\0';
  disp_print_xy_transparent(12, top + 5, shown, 0);
}

// Lays a 2-D text out at row top for display: colours kept, no cursor
// shown, scrolled so that `cursor` shows; returns where the layout left it.
uint16_t draw_2d(const NotrLineBuffer& line, int top, uint16_t cursor) {
  // The layout works on this copy, so the caller's line stays as it was.
  MathEditBuffer buffer = {};
  std::memcpy(buffer.text, line.text, sizeof buffer.text);
  std::memcpy(buffer.attributes, line.colors, sizeof buffer.attributes);
  buffer.uses_attributes = line.has_colors;
  MathBufferScope keep(buffer.text);
  MathBox box = {};
  mathio_insert_token_into(&buffer, 0, true, &cursor, top, false, true, false, &box);
  disp_cursor_off();
  return cursor;
}

void draw_calc_line(int32_t n, int top, int current, int sel_mode, int sel_colour, uint32_t* reserved_out) {
  NotrLineBuffer line = {};
  NotrStripDesc desc = {};
  notr_load_strip_for_edit(n, &line, &desc, nullptr, kNotrLoadText);
  // Gives an empty line one token to lay out; only the local copy changes, not the strip.
  if (!line.text[0]) line.text[0] = kEmptyCalcLine, line.text[1] = 0;
  uint8_t* data = notr_strip_address(n);
  uint32_t reserved = data ? doc_get32(data + kReservedAt) : 0;
  // In clip mode the line is laid out from its start, and the 0 is also written back below, so the
  // stored scroll position is dropped.
  if (setup_shift_state() == SHIFT_CLIP) reserved = 0;
  // The scroll word holds the cursor plus 1, leaving 0 to mean none. A word of 6 gives cursor 5;
  // if the layout leaves the cursor at 3, 4 is stored.
  uint16_t cursor = reserved ? static_cast<uint16_t>(reserved - 1) : 0;
  // A waiting anchor is negative and matches no strip, so the preview shows only once the
  // selection is active and began in this strip. From 0x70, background 2 gives 0x20 and ink 4
  // gives 0x74; the other bits are kept.
  if (current && (sel_mode == NOTR_MARK_BACKGROUND || sel_mode == NOTR_MARK_TEXT) && n == g_notr_state.sel_anchor) {
    // The selection's colour previewed in every byte of a copy.
    for (uint8_t& c : line.colors)
      c = sel_mode == NOTR_MARK_BACKGROUND ? static_cast<uint8_t>((c & 0x8F) | (sel_colour & 7) << 4)
                                           : static_cast<uint8_t>((c & 0xF0) | (sel_colour & 15));
    // draw_2d passes this flag on with the colour bytes, so a line that had no colours needs it
    // set for the preview.
    line.has_colors = 1;
  }
  cursor = draw_2d(line, top, cursor);
  if (reserved) reserved = static_cast<uint32_t>(cursor) + 1;
  // The address is fetched again, so the write does not depend on the strip having stayed in place
  // during the layout.
  data = notr_strip_address(n);
  if (data) doc_put32(data + kReservedAt, reserved);
  *reserved_out = reserved;
}

void show_status(int32_t current) {
  if (notes_running()) {
    NotrMemoBuffer memo = {};
    // Set beforehand, so the badge has a defined colour even if loading the memo leaves this field
    // alone.
    memo.color = kNotrNoMemoColor;
    NotrStripDesc desc = {};
    // A strip without a memo, or one whose extent cannot be read, clears the title and icons, so
    // the previous strip's badge does not linger.
    if (notr_get_strip_extent(0, &desc, current) && (notr_desc_kind(desc) & kNotrMemoBit)) {
      notr_load_strip_memo(current, &memo);
      notr_status_memo_badge(memo.color);
    } else {
      sbar_clear_title(0);
      notr_status_icons_clear();
    }
    disp_status_state(3, kStateNotes, nullptr, nullptr);
  } else {
    disp_status_state(3, notr_status_base_badge() ? kStateBadge : kStateOther, nullptr, nullptr);
  }
  sbar_mark_dirty();
}
}  // namespace

uint8_t notr_draw_strip(int32_t n, int top, int current, int sel_mode, int sel_colour) {
  NotrStripDesc desc = {};
  if (!notr_get_strip_extent(0, &desc, n)) return 0;
  // The memo bit is masked off so that a strip with a memo is drawn like any other of its kind.
  const uint8_t kind = notr_desc_kind(desc) & ~kNotrMemoBit;
  uint32_t reserved = 1;
  switch (kind) {
    case kNotrKindPicture: {
      // Only a picture passes a result up; the other kinds return 0. notr_redraw_document gathers
      // these results for the colour request.
      const uint8_t r = notr_draw_picture_strip(n, top, current);
      notr_clear_scrollbar();
      return r;
    }
    case kNotrKindLine: {
      NotrLineBuffer line = {};
      notr_load_strip_for_edit(n, &line, &desc, nullptr, kNotrLoadText);
      notr_draw_text_strip(&line, n, top, 0, 0, sel_mode, sel_colour);
      return 0;
    }
    case kNotrKind2D: {
      NotrLineBuffer line = {};
      notr_load_strip_for_edit(n, &line, &desc, nullptr, kNotrLoadText);
      draw_2d(line, top, 0);
      return 0;
    }
    case kNotrKindTitle:
      draw_title(n, top);
      return 0;
    case kNotrKindApp:
      notr_draw_app_strip(n, top, current);
      // Printed transparently, so it must come after the strip's own drawing, which it lies on.
      draw_app_name(n, top);
      return 0;
    case kNotrKindSeparator:
      notr_draw_separator(top);
      break;
    case kNotrKindCalc:
      draw_calc_line(n, top, current, sel_mode, sel_colour, &reserved);
      break;
    case kNotrKindValue:
      notr_draw_value_strip(n, top);
      break;
    default:
      return 0;
  }
  // The current strip of these kinds shows inverted, but a line being edited.
  const bool edited = kind == kNotrKindCalc && reserved == 0 && sel_mode != 0;
  if (current && !edited) {
    // A value stands at the right edge, so its inversion starts there too: a width of 100 gives x
    // = 277. Other kinds start at column 0.
    const int x = kind == kNotrKindValue ? 377 - desc.width : 0;
    notr_invert_view_rect(x, top, desc.height, desc.width);
  }
  return 0;
}

void notr_redraw_document(int draw_current, int sel_colour, int sel_mode) {
  disp_fill_rows(0, kWhite);
  const NotrState& s = g_notr_state;
  // An empty document leaves the view white and skips the scroll bar and status area.
  if (s.strip_count <= 0) return;
  int full = 0;
  const int32_t current = s.cur_strip;
  // The cast reads the low 16 bits as signed, so a strip starting above the view gets a negative
  // row.
  int y = static_cast<int16_t>(s.cur_strip_y);
  // With draw_current 0 the strip's rows stay white, but its height still counts for the strips
  // below.
  if (draw_current) full |= notr_draw_strip(current, y, 1, sel_mode, sel_colour);
  y += notr_strip_height(current);
  // With the top at 100 and heights of 24, strips are drawn at 124 and 148; 172 is past the 168
  // rows and ends the loop.
  for (int32_t n = current + 1; n < s.strip_count && y < kNotrViewRows; ++n) {
    full |= notr_draw_strip(n, y, 0, sel_mode, sel_colour);
    y += notr_strip_height(n);
  }
  y = static_cast<int16_t>(s.cur_strip_y);
  // Strips above are placed by subtracting their own height first. From 100 with heights of 24 the
  // tops are 76, 52, 28, 4 and -20; the last shows in part and ends the loop.
  for (int32_t n = current - 1; n >= 0 && y > 0; --n) {
    y -= notr_strip_height(n);
    full |= notr_draw_strip(n, y, 0, sel_mode, sel_colour);
  }
  // Must follow the strips, as drawing a picture clears the scroll bar.
  notr_draw_scrollbar();
  show_status(current);
  // The results were joined with OR, so the full-colour bit needs exactly 1: results 0 and 1
  // request 0x8010, while 1 and 2 join to 3 and request 0x8000.
  if (notes_running()) g_kern_colour_request = static_cast<uint16_t>(kColourRequest | (full == 1 ? kFullColour : 0));
}

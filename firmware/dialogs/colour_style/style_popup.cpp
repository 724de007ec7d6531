// The style settings list: up to five rows, each opening the editor of its
// kind inside the same popup.
#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/dialogs/colour_style/colour_swatch.h"
#include "firmware/dialogs/colour_style/colour_tables.h"
#include "firmware/dialogs/colour_style/line_sample.h"
#include "firmware/dialogs/colour_style/list_cursor.h"
#include "firmware/dialogs/colour_style/popup_shift.h"
#include "firmware/dialogs/colour_style/style_rows.h"
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "registry/message_ids.h"

namespace {
constexpr int kSize = 6;

bool command_row(const StyleSettingRow& r) { return r.editor & EDIT_COMMAND; }
// Drops bit 15, so the kind can be compared with the EDIT_ values in the switches below.
int editor_kind(const StyleSettingRow& r) { return r.editor & 0x7FFF; }

void draw_value(const StyleSettingRow& r, int y) {
  switch (editor_kind(r)) {
    case EDIT_COLOUR8:
    case EDIT_COLOUR8_MASKED:
    case EDIT_COLOUR10: popup_colour_swatch(272, y - 1, 65, r.value, 0); break;
    case EDIT_LINE_STYLE:
    case EDIT_LINE_STYLE_PLAIN:
      if (r.value == 0) {
        popup_mark_sample(y, 7);  // mixed styles
      } else {
        // Value 1 is shown with the sample of style 2; the stored value stays 1.
        popup_line_sample(y, r.value == 1 ? 2 : r.value);
      }
      break;
    // A mark value of 0 is shown as mark 1.
    case EDIT_MARK: popup_mark_sample(y, r.value == 0 ? 1 : r.value); break;
    case EDIT_PAINT:
      if (r.value == 2) popup_colour_swatch(272, y - 1, 65, COLOUR_MIXED, 0);
      else popup_colour_swatch(272, y - 1, 65, 0, r.value == 1);
      break;
    default: break;
  }
}

// Repaints the whole list, which also removes the previous highlight. The cursor is 1-based while
// i counts from 0.
void popup_style_list_draw(const StyleSettingRow* rows, int count, int cursor) {
  disp_fill_rect_area(35, 17, 349, 169, 1, 7);
  const int w = style_colon_width();
  for (int i = 0; i < count; ++i) {
    const StyleSettingRow& r = rows[i];
    int y = 29 + 24 * i;
    disp_fill_rect_area(50, y - 1, 259 + w, y + 17, 1, 7);
    popup_style_row_draw(i, r.title, y);
    if (!command_row(r)) {
      font_print_medium_colours(-1, 259, y, ":", 0, 0, 7, nullptr);
      draw_value(r, y);
    }
    if (i + 1 == cursor) {
      disp_invert_rect(50, y - 1, 259 + w, y + 17);
      // A command row has no colon or value, so the highlight is carried on to the right through
      // the value column.
      if (command_row(r)) disp_invert_rect(260 + w, y - 1, 325 + 2 * w, y + 17);
    }
  }
  msg_print_medium(35, MSG_OK_EXIT_CANCEL_AC, 149, 0, 7);
}
}  // namespace

// Opens the editor of the row's kind inside the popup already on screen and returns the key that
// ended it. The row's value changes only when the editor was not cancelled; a null row or an
// unknown kind gives 0.
uint32_t popup_style_edit(StyleSettingRow* row, int size) {
  if (!row) return 0;
  switch (editor_kind(*row)) {
    case EDIT_COLOUR8:
    case EDIT_COLOUR8_MASKED:
    case EDIT_COLOUR10: {
      uint8_t c = row->value;
      // Plain EDIT_COLOUR8 ignores the row's mask and passes 0; the other two colour kinds pass it
      // on.
      uint32_t mask = editor_kind(*row) == EDIT_COLOUR8 ? 0 : row->mask;
      uint32_t key = popup_colour_select(size, &c, editor_kind(*row) == EDIT_COLOUR10, mask, 0);
      if (c != COLOUR_CANCELLED) row->value = c;
      return key;
    }
    case EDIT_LINE_STYLE:
    case EDIT_LINE_STYLE_PLAIN:
    case EDIT_MARK: {
      int32_t v = row->value;
      uint32_t key = popup_line_style_pick(&v, editor_kind(*row), size, 0);
      // The picker overwrites v with 0 or 1 on a cancel, so the key decides here, not v.
      bool cancelled = key == KEY_EXIT || key == KEY_AC || key == KEY_QUIT;
      if (!cancelled) row->value = static_cast<uint8_t>(v);
      return key;
    }
    case EDIT_PAINT: {
      int32_t v = row->value;
      uint32_t key = popup_paint_style_pick(size, &v, 0);
      // The paint picker stores -1 on a cancel, so the sign is enough to keep the old value.
      if (v >= 0) row->value = static_cast<uint8_t>(v);
      return key;
    }
    default: return 0;
  }
}

// Edits a local copy, and the caller's rows change only when the result is 1. Bad arguments give 0
// before anything is drawn; the limit of 5 is the size of that copy.
int popup_style_rows(StyleSettingRow* rows, int count) {
  if (!rows || count < 1 || count > 5) return 0;
  StyleSettingRow work[5];
  for (int i = 0; i < count; ++i) work[i] = rows[i];
  ShiftPause shift;
  PopupSession s{};
  popup_session_begin_size(&s, POPUP_SAVE_BOTH, kSize);
  // list_cursor_move needs a window start, but since every row is visible first stays at 1.
  int cursor = 1, first = 1;
  bool changed = false;
  int result = 0;
  for (;;) {
    popup_style_list_draw(work, count, cursor);
    uint32_t code = 0;
    uint32_t is_char = key_read(&code, 0, nullptr);
    int edit = -1;
    if (is_char) {
      // With 3 rows, '1' to '3' open rows 1 to 3 and '4' is ignored.
      if (code >= '1' && code < static_cast<uint32_t>('1' + count)) edit = static_cast<int>(code - '0');
    } else if (code == KEY_UP || code == KEY_DOWN) {
      list_cursor_move(code, &cursor, &first, count, count);
    } else if (code == KEY_EXE) {
      edit = cursor;
    } else if (code == KEY_EXIT || code == KEY_QUIT) {
      // Leaving with EXIT or QUIT keeps the edits, if there were any.
      result = changed ? 1 : 0;
      break;
    } else if (code == KEY_AC) {
      // AC leaves the result at 0, which drops every edit made in this list.
      break;
    }
    if (edit < 0) continue;
    // A row opened by its digit also becomes the highlighted one.
    cursor = edit;
    uint32_t key = popup_style_edit(&work[edit - 1], kSize);
    // This counts editors left by another key than EXIT or AC, even if the value came out the
    // same.
    if (key != KEY_EXIT && key != KEY_AC) changed = true;
    // QUIT inside an editor closes the list too and reports 1, so edits already made in the rows
    // are written back.
    if (key == KEY_QUIT) {
      result = 1;
      break;
    }
  }
  popup_session_end(&s);
  if (result == 1)
    for (int i = 0; i < count; ++i) rows[i].value = work[i].value;
  return result;
}

// Looks up editor and title for each item, runs the rows, and copies the values back on a result
// of 1. One unknown kind gives 0 before any popup opens.
int popup_style_settings(StyleSettingItem* items, int count) {
  if (!items || count < 1 || count > 5) return 0;
  StyleSettingRow rows[5];
  for (int i = 0; i < count; ++i) {
    uint16_t editor;
    uint32_t title;
    if (!style_item_kind(items[i].kind, &editor, &title)) return 0;
    rows[i] = {title, editor, static_cast<uint8_t>(items[i].value), 0};
  }
  int r = popup_style_rows(rows, count);
  if (r == 1)
    for (int i = 0; i < count; ++i) items[i].value = rows[i].value;
  return r;
}

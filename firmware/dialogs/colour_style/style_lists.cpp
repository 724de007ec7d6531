// The line-style, mark and paint-style lists.
#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/dialogs/colour_style/colour_swatch.h"
#include "firmware/dialogs/colour_style/colour_tables.h"
#include "firmware/dialogs/colour_style/dim_rect.h"
#include "firmware/dialogs/colour_style/line_sample.h"
#include "firmware/dialogs/colour_style/popup_shift.h"
#include "firmware/dialogs/colour_style/style_rows.h"
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/draw_rect.h"

namespace {
enum class Sample { line, mark, paint };

struct ListKind {
  const StyleList* list;
  Sample sample;
  // When set, rows whose flag is nonzero are dimmed and can be neither stepped onto nor picked by
  // digit.
  bool skip_flagged;
};

void draw_sample(Sample kind, int y, int value) {
  switch (kind) {
    case Sample::line:
      popup_line_sample(y, value);
      break;
    case Sample::mark: popup_mark_sample(y, value); break;
    case Sample::paint: popup_colour_swatch(272, y, 65, 0, value == 1); break;
  }
}

bool usable(const ListKind& k, int row) { return !(k.skip_flagged && k.list->rows[row].flag); }

// Runs the list until a pick or a cancel and returns the last code read, which is the digit
// character after a pick by number. On a cancel *value receives cancel_value, so callers must not
// take it for a choice.
uint32_t run_list(const ListKind& k, int32_t* value, int size, int open, int start, int32_t cancel_value) {
  if (size == 0 || !popup_size_valid(size)) size = 6;
  ShiftPause shift;
  PopupSession s{};
  // With open 0 the list draws inside the caller's popup, and closing that stays with the caller.
  if (open) popup_session_begin_size(&s, POPUP_SAVE_BOTH, size);
  else popup_clear_text_area(size);
  disp_cursor_off();
  const int n = k.list->count;
  int cur = start;
  // Row 0 is taken without a further check, so a list used with skip_flagged needs an unflagged
  // first row.
  if (!usable(k, cur)) cur = 0;
  uint32_t code = 0;
  int chosen = -1;
  for (;;) {
    popup_clear_text_area(size);
    for (int i = 0; i < n; ++i) {
      int y = 29 + 24 * i;
      popup_style_row_draw(i, k.list->rows[i].message, y);
      draw_sample(k.sample, y, k.list->rows[i].value);
      if (i == cur) disp_invert_rect(50, y - 1, 259 + style_colon_width(), y + 17);
      if (!usable(k, i)) disp_dim_rect(y - 1, 50, 344, y + 17);
    }
    code = 0;
    uint32_t is_char = key_read(&code, 0, nullptr);
    if (is_char) {
      // '3' gives row 2; a digit for a missing or skipped row only leads to a repaint.
      int row = code >= '1' && code <= '9' ? static_cast<int>(code - '1') : -1;
      if (row >= 0 && row < n && usable(k, row)) {
        chosen = row;
        break;
      }
    } else if (code == KEY_UP || code == KEY_DOWN) {
      // Adding n - 1 modulo n is one step back without a negative operand: with 5 rows, UP from
      // row 0 gives (0 + 4) % 5 = 4.
      int d = code == KEY_UP ? n - 1 : 1;
      int j = cur;
      // The limit of n tries ends the search even when no row is usable; the last try lands on cur
      // again.
      for (int tries = 0; tries < n; ++tries) {
        j = (j + d) % n;
        if (usable(k, j)) break;
      }
      cur = j;
    } else if (code == KEY_EXE) {
      chosen = cur;
      break;
    } else if (code == KEY_EXIT || code == KEY_AC || code == KEY_QUIT) {
      break;
    }
  }
  if (value) *value = chosen >= 0 ? k.list->rows[chosen].value : cancel_value;
  if (open) popup_session_end(&s);
  return code;
}

// A value without a row starts the list at its first row.
int row_of(const StyleList& l, int32_t value) {
  for (int i = 0; i < l.count; ++i)
    if (l.rows[i].value == value) return i;
  return 0;
}
}  // namespace

uint32_t popup_line_style_pick(int32_t* value, int editor, int size, int open) {
  int32_t v = value ? *value : 0;
  if (editor == EDIT_MARK) {
    ListKind k{&kMarkStyleList, Sample::mark, false};
    return run_list(k, value, size, open, (v == 0 || v == 7) ? 0 : row_of(kMarkStyleList, v), 0);
  }
  // Only the plain editor skips flagged rows. A cancel stores 1 here and 0 for marks, both valid
  // values, so the caller has to judge by the returned key.
  ListKind k{&kLineStyleList, Sample::line, editor == EDIT_LINE_STYLE_PLAIN};
  return run_list(k, value, size, open, (v == 0 || v == 1) ? 0 : row_of(kLineStyleList, v), 1);
}

uint32_t popup_paint_style_pick(int size, int32_t* value, int open) {
  int32_t v = value ? *value : 0;
  ListKind k{&kPaintStyleList, Sample::paint, false};
  // A cancel stores -1, which the style settings recognise by its sign.
  return run_list(k, value, size, open, (v == -1 || v == 2) ? 0 : row_of(kPaintStyleList, v), -1);
}

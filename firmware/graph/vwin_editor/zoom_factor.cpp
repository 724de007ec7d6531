// The zoom factor dialog: Xfact and Yfact edited in a popup; a refused
// factor shows its error and the edit starts again on it.
#include <cstring>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/format/fields/fmt_fields.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/input/input.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "registry/message_ids.h"

namespace {
constexpr int kSize = 3, kLabelX = 36, kRightEdge = 341, kLastColumn = 19, kValueColumn = 4, kFieldColumn = 8;
constexpr int kBlack = 0;
constexpr uint16_t kPlainDecimal = 51;
constexpr int kFactorsUnread = -1;

int text_row(int row) { return row + 2; }  // Xfact on text row 3, Yfact on 4

void draw_label(int row, bool highlight) {
  MsgText t;
  if (msg_get(MSG_ZOOM_FACTOR_LABELS + row - 1, &t))
    msg_draw_text_clipped(kLabelX, 24 * text_row(row), kRightEdge, &t, 0, kBlack, highlight ? kBlack : -1);
}

// Copies the 12 bytes of a factor and tests them for an error value. On an error, the second byte
// of the value goes to the error report as its code, and false keeps the dialog from opening.
bool read_factor(int which, uint8_t* out) {
  CalcValue v;
  vwin_zoom_factor_read(which, &v);
  std::memcpy(out, v.b, 12);
  BcdReal r;
  std::memcpy(r.bytes, out, 12);
  if (!num_is_error_value(&r)) return true;
  gscr_report_error(v.b[1]);
  return false;
}
}  // namespace

void zoom_factor_rows(int current, const uint8_t* xfact, const uint8_t* yfact) {
  for (int row = 1; row <= 2; ++row) {
    draw_label(row, row == current);
    CalcValue v = {};
    std::memcpy(v.b, row == 1 ? xfact : yfact, 12);
    // The colon belongs to the field, so it is reversed together with the value; the number is
    // formatted behind it from text + 1.
    char text[64] = ":";
    fmt_value_geometry(&v, text + 1);
    disp_set_cursor(kValueColumn + 3, text_row(row));
    if (row == current)
      disp_print_field_reverse(text, kBlack, kLastColumn);
    else
      disp_print_field(text, kBlack, kLastColumn);
  }
}

int zoom_factor_edit(int row, int start, uint32_t key, uint8_t* factor) {
  unsigned k = key;
  for (;;) {
    // The label loses its highlight while its value is edited, and is drawn again on each new
    // round after an error.
    draw_label(row, false);
    if (input_edit_real_at(start, &k, kFieldColumn, text_row(row) + 1, nullptr, factor) != INPUT_ACCEPTED) return 0;
    BcdReal entered, plain;
    std::memcpy(entered.bytes, factor, 12);
    // The converted value is what gets stored. It replaces the entered one in factor only after
    // the write succeeded, so a refused factor is offered again as it was typed.
    num_func_exact(kPlainDecimal, &entered, &plain);
    const int r = vwin_zoom_factor_write(plain.bytes, row == 1 ? 0 : 1);
    if (r == 0) {
      std::memcpy(factor, plain.bytes, 12);
      return 1;
    }
    gscr_report_error(r);
    // The same pair that popup_zoom_factor passes for KEY_RIGHT: it opens the value already there
    // instead of starting with a typed key.
    start = 0, k = KEY_RIGHT;  // again on the value as entered
  }
}

int popup_zoom_factor() {
  g_setup_record[SETUP_SIMP_STATE] = 0;
  uint8_t xfact[12], yfact[12];
  // Both factors are read before the popup opens, so this return has no popup to close.
  if (!read_factor(0, xfact) || !read_factor(1, yfact)) return kFactorsUnread;
  if (!popup_open(kSize)) return 0;
  msg_print_popup(kSize, 1, 1, MSG_FACTOR_TITLE);
  int row = 1, result = 0;
  for (;;) {
    // Each round draws from the local copies, which zoom_factor_edit updates, so a stored factor
    // shows without being read back.
    zoom_factor_rows(row, xfact, yfact);
    uint32_t code = 0;
    const bool typed = key_read(&code, 0, nullptr) != 0;
    int stored = 0;
    uint8_t* factor = row == 1 ? xfact : yfact;
    if (typed)
      stored = zoom_factor_edit(row, 1, code, factor);
    else if (code == KEY_XTHETAT)
      stored = zoom_factor_edit(row, 1, key_xthetat_token(), factor);
    else if (code == KEY_RIGHT)
      stored = zoom_factor_edit(row, 0, KEY_RIGHT, factor);
    else if (code == KEY_DOWN)
      row = 2;
    else if (code == KEY_UP)
      row = 1;
    else if (code == KEY_EXIT || code == KEY_EXE)
      break;
    else if (code == KEY_QUIT) {
      // QUIT differs from EXIT and EXE only in its result; all three leave through popup_close.
      result = -1;
      break;
    }
    // A stored Xfact moves on to Yfact; a stored Yfact leaves the row where it is.
    if (stored && row == 1) row = 2;
  }
  popup_close();
  return result;
}

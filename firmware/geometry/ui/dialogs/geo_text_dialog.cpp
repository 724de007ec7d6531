// The text dialog: up to 31 characters typed in ALPHA lock, placed as a
// text annotation at the cursor on EXE.
#include <cstring>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/geometry/model/commands/geo_annotation_commands.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/editor/geo_redraw.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/model/objects/gobject_flags.h"
#include "firmware/geometry/ui/annotations/gannotation.h"
#include "firmware/geometry/ui/dialogs/geo_dialogs.h"
#include "firmware/geometry/ui/frame/geo_frame.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/geometry/ui/screens/geo_screen_frame.h"
#include "firmware/geometry/ui/workspace/geo_workspace.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/scrollbar/area_fill.h"
#include "registry/geometry_message_ids.h"
#include "registry/label_ids.h"

namespace {
constexpr uint32_t kStatusBox = 19;
// The field shows 17 characters inside the popup frame (x 36..341).
constexpr int kMaxChars = 31, kFieldColumns = 17, kFirstColumn = 3, kLineY = 72;
// Thirty-one characters of two bytes each take 62 bytes; the input calls are told 63, one less
// than the 64 held here.
constexpr int kBufferBytes = 2 * kMaxChars + 2;

// The first five entries carry the same characters in the same order as kFkeyChars in the key
// loop, so change both together. The sixth carries 1, the code the loop tests beside KEY_F6.
constexpr FkeyMenu kTextMenu = {{{LABEL_APOSTROPHE, FKEY_CHAR, '\''},
                                 {LABEL_COLON, FKEY_CHAR, ':'},
                                 {LABEL_STAR, FKEY_CHAR, '*'},
                                 {LABEL_SLASH, FKEY_CHAR, '/'},
                                 {LABEL_DEGREE, FKEY_CHAR, 0x9C},
                                 {LABEL_CASE_SWAP, FKEY_CTRL, 1}}};
// The typed characters a text takes besides digits and letters.
constexpr uint32_t kAccepted[] = {39,  34,  42, 47, 61,  58,  208, 205, 206, 0x7F54, 156, 134, 40, 41,
                                  123, 125, 91, 93, 169, 185, 168, 137, 153, 135,    44,  46,  32};

// Filters only codes that arrive as characters; the function keys and the variable key go to put
// directly.
bool accepted(uint32_t c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  for (uint32_t a : kAccepted)
    if (a == c) return true;
  return false;
}

// Steps by each character's width, so a two-byte character counts once.
int char_count(const char* buf) {
  int n = 0;
  for (int i = 0; buf[i]; i += input_char_width_at(buf, i)) ++n;
  return n;
}

// The limit is in characters, not bytes: with 31 already in the buffer the key is ignored and the
// cursor stays where it is.
void put(char* buf, int* cursor, uint32_t code) {
  if (char_count(buf) >= kMaxChars) return;
  *cursor = input_put_char(*cursor, buf, kBufferBytes - 1, code);
}

// The text is anchored at the graph cursor, whose pixel is converted through the view's context;
// with no document, window or context nothing is placed or committed.
void place(const char* text) {
  GeometryDocument* doc = geo_editor ? geo_editor->document : nullptr;
  if (!doc || !geo_editor->holder || !geo_editor->holder->context) return;
  const GeoPoint at = geo_view_from_pixel(*geo_editor->holder->context, GeoPixel{geo_cursor_px.x, geo_cursor_px.y});
  if (gobject* o = geo_doc_add_text(doc, at, text)) {
    // The new text is marked selected before the redraw, its other flags kept.
    o->flags1 = static_cast<uint16_t>(o->flags1 | gflag1::kSelected);
    doc->after_load();
    geo_redraw(geo_editor);
  }
  // Reached even when no object could be made.
  geo_commit();
}
}  // namespace

int32_t geo_text_dialog() {
  const uint32_t status = geo_status_word(kStatusBox);
  const FkeyMenu* saved[1] = {};
  fkey_save_menus(0, 0, saved);
  fkey_set_menu(0, &kTextMenu);
  if (geo_bar_shown) area_fill_clipped(0, 164, 383, 169, 7);
  fkey_draw_bar();
  CursorState cursor{};
  disp_save_cursor(&cursor);
  // Saved here and put back after the loop, since the mask is global and would outlast the dialog.
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = 0xFF;
  // A failed save does not end the dialog: typing goes on without a frame, and popup_close is then
  // skipped, having nothing to close.
  const bool opened = popup_save_area(kPopupLeft, 33, kPopupRight, 129) != 0;
  if (opened) popup_draw_frame(kPopupLeft, 33, kPopupRight, 129);
  fkey_lock_clear(0x100);
  const uint8_t shift = setup_shift_state();
  if (shift != SHIFT_ALPHA_LOCK) setup_set_shift_state(SHIFT_ALPHA_LOCK);

  char buf[kBufferBytes] = {};
  int pos = 0, scroll = 0;
  uint32_t code = 0;
  for (;;) {
    MsgText prompt;
    geo_msg_text(GEO_MSG_PROMPT, &prompt);
    {
      MsgCodePageFont font(prompt.code_page);
      disp_print_xy(36, 48, prompt.text, 0, -1, 0x0000, 0xFFFF, 1);
    }
    // The returned scroll is fed into the next pass, so the visible part of a text longer than the
    // field carries over between keys.
    scroll = input_draw_line(0, buf, scroll, pos, 0, kFirstColumn, kLineY, kFirstColumn + kFieldColumns, 0, 2, 0);
    const uint32_t is_char = key_read(&code, 0, nullptr);
    if (is_char) {
      // A character outside the accepted set is dropped without a message.
      if (accepted(code)) put(buf, &pos, code);
      continue;
    }
    static const uint32_t kFkeyChars[5] = {'\'', ':', '*', '/', 0x9C};
    if (code >= KEY_F1 && code < KEY_F1 + 5) {
      // The key's offset from F1 is the index: F3 gives 2, which is '*'.
      put(buf, &pos, kFkeyChars[code - KEY_F1]);
    } else if (code == KEY_F6 || code == 1) {
      // Swaps capitals and small letters; any state other than capital lock returns to capital
      // lock.
      setup_set_shift_state(setup_shift_state() == SHIFT_ALPHA_LOCK ? SHIFT_ALPHA_LOWER_LOCK : SHIFT_ALPHA_LOCK);
    } else if (code == KEY_XTHETAT) {
      put(buf, &pos, 'X');
    } else if (code == KEY_LEFT || code == KEY_RIGHT || code == KEY_DEL || code == KEY_AC) {
      input_cursor_keys(&pos, code, &scroll, buf, kBufferBytes - 1, kFirstColumn, kLineY, 0,
                        kFirstColumn + kFieldColumns - 1, 2, 0);
    } else if (code == KEY_EXE || code == KEY_EXIT || code == KEY_QUIT) {
      // The code is left as it is, because the test after the loop uses it to tell EXE from the
      // two leaving keys.
      break;
    }
  }
  // Menus, cursor, popup, shift state and status word are all put back before the drawing is
  // repainted, so the repaint comes last and covers what the dialog left.
  fkey_restore_menus(0, 0, saved);
  disp_restore_cursor(&cursor);
  g_fkey_family_disable = families;
  if (opened) popup_close();
  if (setup_shift_state() != shift) setup_set_shift_state(shift);
  geo_status_word(status);
  // Placing a text repaints; any other way out gives the screen back under
  // the key bar and the frame the dialog drew.
  if (code == KEY_EXE && buf[0])
    place(buf);
  else
    geo_screen_restore();
  return 1;
}

// The V-Window editor: its function keys, the rows of the ten values, the
// keys that move the current row or start an edit, and the actions.
#include <cstring>

#include "firmware/format/fields/fmt_fields.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/video_memory.h"
#include "registry/label_ids.h"
#include "registry/message_ids.h"

namespace {
// Runs the V-Window editor as a loop: draw the rows and the key bar, read a key, then move, edit
// or carry out an action. The stored window is the master copy. Actions and edits change the
// stored item first, and the copy in Editor is then read again. The flags collect what happened,
// from "unchanged" at the start to a request to switch screens, and are the result of vwin_editor.
// The menus that were set before are saved on entry and put back on exit.
constexpr int kRightEdge = 377, kValueColumn = 6, kLastColumn = 21, kVisibleRows = 6, kValues = 10;
constexpr int kBlack = 0, kWhiteIndex = 7;
constexpr int kDotRow = 4, kHalfDotIndex = 10;
// These codes come back from the key reader in the same variable as ordinary key codes, and
// action() sorts them out after the named keys have been tested.
enum Action : uint32_t { kInitial = 1, kTrig, kStd, kStore, kRecall, kSwitch, kPicture, kSquareX, kSquareY };

constexpr FkeyEntry act(int16_t label, uint32_t action) { return {label, FKEY_CTRL, action}; }
constexpr FkeyEntry sub(int16_t label, uint32_t menu) { return {label, FKEY_SUBMENU, menu}; }
constexpr FkeyEntry none() { return {0, FKEY_CTRL, 0}; }
constexpr FkeyMenu kMemoryMenu = {
    {act(LABEL_STORE, kStore), act(LABEL_RECALL, kRecall), none(), none(), none(), none()}};
constexpr FkeyMenu kSquareMenu = {
    {act(LABEL_X_1174, kSquareX), act(LABEL_Y_1173, kSquareY), none(), none(), none(), none()}};

// Only the sixth key depends on the screen: the picture command on a single screen with a
// background or in "@PICTPLT", the switch to the other side on screens 1 and 2, and otherwise
// nothing.
FkeyMenu main_menu(int screen) {
  FkeyMenu m = {{act(LABEL_INITIAL, kInitial), act(LABEL_TRIG, kTrig), act(LABEL_STD, kStd), sub(LABEL_V_MEM, 1),
                 sub(LABEL_SQUARE, 2), none()}};
  const bool picture = g_setup_record[SETUP_BACKGROUND] != 0 || kern_is_current_app("@PICTPLT");
  if (screen == 0 && picture) m.entry[5] = act(LABEL_PICT, kPicture);
  if (screen == 1) m.entry[5] = act(LABEL_RIGHT, kSwitch);
  if (screen == 2) m.entry[5] = act(LABEL_LEFT, kSwitch);
  return m;
}

bool right_window(int screen) { return screen == 2; }
int read_window(int screen, uint8_t* w) { return right_window(screen) ? vwin_read_right(w) : vwin_read(w); }

// Whether the dot row shows the half-width graph's pixel width.
bool half_dot(int screen) {
  if (screen == 1 || screen == 2) return true;
  if (screen == 17) return g_setup_record[SETUP_DUAL_SCREEN] != 3;
  return (kern_is_current_app("@TABLE") || kern_is_current_app("@RECUR")) && g_setup_record[SETUP_TABLE_DUAL] == 0;
}

void draw_label(int value, int text_row, bool highlight) {
  MsgText t;
  if (msg_get(MSG_VWIN_LABELS + value, &t))
    msg_draw_text_clipped(0, 24 * text_row, kRightEdge, &t, 0, kBlack, highlight ? kBlack : -1);
}

// Keys that start a value: letters, digits and the tokens of a number.
bool starts_value(uint32_t key) {
  static constexpr uint16_t kTokens[] = {0x0F, 0x28, 0x29, 0x2E, 0x81, 0x82, 0x83, 0x85, 0x86,   0x87,  0x89,
                                         0x8B, 0x91, 0x92, 0x93, 0x95, 0x96, 0x99, 0x9B, 0xA5,   0xA8,  0xA9,
                                         0xB5, 0xB8, 0xB9, 0xBB, 0xCD, 0xCE, 0xD0, 0x90, 0x7F50, 0x7F54};
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return true;
  for (const uint16_t t : kTokens)
    if (key == t) return true;
  return false;
}

// `current` and `top` count rows from 1. The current row must stay within the six rows that begin
// at `top`, so `top` runs from 1 to 5.
struct Editor {
  int screen;
  int current = 1, top = 1, flags = VWED_UNCHANGED;
  uint8_t window[kViewWindowSize];
};

void move_down(Editor& e) {
  if (e.current == kValues) {
    e.current = 1, e.top = 1;
    return;
  }
  // On the lowest visible row the list scrolls with the move: from current 6 and top 1 it goes to
  // current 7 and top 2.
  if (e.current - e.top + 1 == kVisibleRows) ++e.top;
  ++e.current;
}
void move_up(Editor& e) {
  if (e.current == 1) {
    // Going up from the first row wraps to the last page, where top is 10 - 6 + 1 = 5 and rows 5
    // to 10 show.
    e.current = kValues, e.top = kValues - kVisibleRows + 1;
    return;
  }
  if (e.current == e.top) --e.top;
  --e.current;
}

// Called after a successful change to the stored window: it refreshes the editor's copy and
// records that the window is no longer unchanged.
void reread(Editor& e) {
  read_window(e.screen, e.window);
  e.flags &= ~VWED_UNCHANGED;
}

// An action of the function keys: true when the editor ends.
bool action(Editor& e, uint32_t code) {
  const int which = right_window(e.screen) ? 0 : 1;
  switch (code) {
    case kInitial:
    case kTrig: {
      uint8_t record[kViewWindowSize];
      // The preset is worked out on a copy, so a failed store leaves the editor's window as it
      // was.
      std::memcpy(record, e.window, sizeof record);
      vwin_load_preset(record, code == kInitial ? kVwinPresetInitial : kVwinPresetTrig);
      if (const int r = vwin_store_with_t_range(record, which)) return gscr_report_error(r), false;
      reread(e);
      return false;
    }
    case kStd:
      if (const int r = vwin_load_std(which)) return gscr_report_error(r), false;
      reread(e);
      return false;
    case kStore:
      vwin_memory_store_popup();
      return false;
    case kRecall:
      // Recall reports whether it changed the window; a recall that did not leaves the "unchanged"
      // flag set.
      if (vwin_memory_recall_popup(e.screen, e.window)) reread(e);
      return false;
    case kSwitch:
      if (e.screen != 1 && e.screen != 2) return false;
      // VWED_SWITCH alone asks for the right screen; with VWED_TO_LEFT added it asks for the left
      // one. The switch itself is left to the caller.
      e.flags |= VWED_SWITCH | (e.screen == 2 ? VWED_TO_LEFT : 0);
      return true;
    case kPicture:
      // The same condition that put the key in the menu is tested again before the command runs.
      if (!kern_is_current_app("@PICTPLT") && g_setup_record[SETUP_BACKGROUND] == 0) return false;
      if (vwin_from_picture(e.window) == 0) reread(e);
      return false;
    case kSquareX:
    case kSquareY:
      // Screen 17 is squared as a single full-width window. The last argument of 1 makes screen 2
      // start from its own "VWINR" instead of "VWIN".
      if (const int r = vwin_square(e.screen == 17 ? 0 : e.screen, code == kSquareX ? 0 : 1, 1))
        return gscr_report_error(r), false;
      reread(e);
      return false;
    default:
      return false;
  }
}
}  // namespace

void vwin_editor_rows(int top, int current, int screen) {
  uint8_t window[kViewWindowSize];
  if (read_window(screen, window) != 0) return;
  vwin_editor_rows_of(window, top, current, screen);
}

void vwin_editor_rows_of(const uint8_t* window, int top, int current, int screen) {
  for (int k = 1; k <= kVisibleRows; ++k) {
    // i is the value's index from 0, while top and k count from 1. With top 5, the first text row
    // (k = 1) shows value 4, which is Ymin.
    const int i = top + k - 2;
    const bool highlight = i + 1 == current;
    draw_label(i, k, highlight);
    // The fourth row shows value 10 in place of value 3 for a half-width graph. vwin_edit_value
    // makes the same choice, so the number edited is the number shown.
    const int index = i == kDotRow - 1 && half_dot(screen) ? kHalfDotIndex : i;
    CalcValue v = {};
    std::memcpy(v.b, window + 12 * index, 12);
    // The colon that separates label and value is part of the field, so it is reversed along with
    // the value on the current row.
    char text[64] = ":";
    fmt_value_geometry(&v, text + 1);
    disp_set_cursor(kValueColumn, k);
    if (highlight)
      disp_print_field_reverse(text, kBlack, kLastColumn);
    else
      disp_print_field(text, kBlack, kLastColumn);
  }
}

int vwin_editor(int screen) {
  const FkeyMenu* saved[3];
  fkey_save_menus(0, 2, saved);
  const FkeyMenu menu0 = main_menu(screen);
  fkey_set_menu(0, &menu0);
  fkey_set_menu(1, &kMemoryMenu);
  fkey_set_menu(2, &kSquareMenu);
  fkey_open_level(0);

  Editor e;
  e.screen = screen;
  disp_clear_work_area(kWhiteIndex);
  MsgText title;
  const int32_t title_n = screen == 1 ? MSG_VIEW_WINDOW_LEFT : screen == 2 ? MSG_VIEW_WINDOW_RIGHT : MSG_VIEW_WINDOW;
  if (msg_get(title_n, &title)) msg_draw_text_clipped(0, 0, kRightEdge, &title, 0, kBlack, -1);
  read_window(screen, e.window);

  for (;;) {
    // The rows are drawn from the stored window on each pass, so a change shows up without
    // separate redraw code.
    vwin_editor_rows(e.top, e.current, screen);
    fkey_draw_bar();
    uint32_t code = 0;
    const bool typed = key_read(&code, 0, nullptr) != 0;
    int stored = 0;
    if (typed) {
      // A typed character starts a new entry with that character. KEY_RIGHT below passes start 0
      // instead, which opens the existing value for editing.
      if (starts_value(code)) stored = vwin_edit_value(screen, 1, code, e.top, e.current, e.window, &e.flags);
    } else if (code == KEY_XTHETAT) {
      stored = vwin_edit_value(screen, 1, key_xthetat_token(), e.top, e.current, e.window, &e.flags);
    } else if (code == KEY_RIGHT) {
      stored = vwin_edit_value(screen, 0, KEY_RIGHT, e.top, e.current, e.window, &e.flags);
    } else if (code == KEY_UP) {
      move_up(e);
    } else if (code == KEY_DOWN) {
      move_down(e);
    } else if (code == KEY_EXIT || code == KEY_EXE || code == KEY_QUIT) {
      break;
    } else if (action(e, code)) {
      break;
    }
    // A stored value moves on to the next row, so the values can be entered in sequence. The last
    // row stays put here, because move_down would wrap to the first.
    if (stored && e.current != kValues) move_down(e);
  }
  fkey_close_level();
  fkey_restore_menus(0, 2, saved);
  return e.flags;
}

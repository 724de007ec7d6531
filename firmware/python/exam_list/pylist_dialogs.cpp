// The list's two small full-screen dialogs: SEARCH (a name to jump to) and
// NEW's name prompt (five lower-case characters that become "name.py").
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/picture/pict.h"
#include "firmware/python/exam_list/pylist.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/python/proglist/proglist.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "host/core/host_screen.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
// Five characters plus ".py" make eight, the longest item name a list entry holds beside its
// terminator.
constexpr int kPlaces = 5;
constexpr int kFieldY = 24;  // row 1, edited from column 1
// Stands in for menus 0 and 1 while NEW's prompt runs, so the caller's function keys carry no
// labels there.
constexpr FkeyMenu kEmpty = {{{0, FKEY_CTRL, 0}, {0, FKEY_CTRL, 0}, {0, FKEY_CTRL, 0},
                              {0, FKEY_CTRL, 0}, {0, FKEY_CTRL, 0}, {0, FKEY_CTRL, 0}}};

void set_shift(uint8_t value) {
  if (setup_shift_state() == value) return;
  setup_set_shift_state(value);
  sbar_mark_dirty();
}

// Runs on each pass before the key wait, so a switch to capitals made by the previous key is
// turned back to lower case. The one-shot and locked states keep their kind.
void lower_case_letters() {
  if (setup_shift_state() == SHIFT_ALPHA) set_shift(SHIFT_ALPHA_LOWER);
  if (setup_shift_state() == SHIFT_ALPHA_LOCK) set_shift(SHIFT_ALPHA_LOWER_LOCK);
}

void draw_screen(int image, int title) {
  // A nonzero result means the picture is not relied on, and the title goes onto a cleared work
  // area instead.
  if (pict_draw_builtin(image) != 0) disp_clear_work_area(7);
  MsgText m{};
  msg_get(title, &m);
  MsgCodePageFont font(m.code_page);
  disp_print_xy_transparent(0, 0, m.text, 1);
}

// The field between its brackets; the cursor placed in it.
int draw_field(const char* field, int scroll, int cursor) {
  // The five blanks match kPlaces and wipe the previous pass's characters before the text is drawn
  // over them.
  disp_print_xy(0, kFieldY, "[     ]", 0, -1, 0x0000, 0xFFFF, 1);
  return input_draw_line(0, field, scroll, cursor, cursor, 2, kFieldY, kPlaces + 1, 0, 4, 0);
}

// Capitals pass only while pyfiles_exam_store() is false. Position is not considered, so a name
// may begin with a digit.
bool name_char(uint32_t code) {
  if ((code >= '0' && code <= '9') || (code >= 'a' && code <= 'z')) return true;
  return !pyfiles_exam_store() && code >= 'A' && code <= 'Z';
}

// Accepts four signs that NEW refuses, so a search can reach names that NEW's prompt could not
// have made.
bool search_char(uint32_t code) {
  return name_char(code) || code == '\'' || code == '~' || code == '{' || code == '}';
}

// Both loops test these keys before their own, so AC works on the field and does not leave the
// dialog.
bool edit_key(uint32_t code) { return code == KEY_AC || code == KEY_LEFT || code == KEY_RIGHT || code == KEY_DEL; }

// The column, row and width must agree with those in draw_field, or the cursor and the drawn text
// drift apart.
void edit(uint32_t code, char* field, int* cursor, int* scroll) {
  input_cursor_keys(cursor, code, scroll, field, kPlaces + 1, 2, kFieldY, 0, kPlaces + 1, 4, 0);
}

// Program mode is fixed at 0 because pylist_search_dialog hands program searches on before it can
// get here.
void reload_from_first(PyListWindow* w) {
  pylist_load_window(nullptr, w, 1, 0);
  w->selected = w->shown = w->first;
}

// Kept in globals: a dialog's state outlives its key waits.
char g_search_field[kPlaces + 4];
char g_name_field[kPlaces + 4];
// Holds what NEW's prompt changes and gives back at its end. There is a single record, so a prompt
// started inside another would overwrite the outer one's values.
struct NameSaved {
  uint16_t families;
  const FkeyMenu* menus[2];
  uint8_t shift;
  uint8_t full_colour;
  CursorState cursor;
};
NameSaved g_name_saved;
}  // namespace

void pyapp_restore_alpha_lock(uint8_t shift) {
  if (shift != SHIFT_ALPHA_LOCK) return;
  set_shift(SHIFT_ALPHA_LOCK);
  disp_cursor_from_shift_keep();
}

// Loops until result leaves kPyListNone; 0 cannot mark "still running" because it is a real
// answer, given both for a hit and for EXIT.
uint32_t pylist_search_dialog(PyListWindow* w, int program_mode) {
  if (program_mode) return pyapp_program_search_dialog(w);
  fkey_open_level(2);
  draw_screen(9, MSG_SEARCH);
  std::memset(g_search_field, 0, sizeof g_search_field);
  int cursor = 0, scroll = 0;
  setup_set_shift_state(SHIFT_ALPHA_LOWER_LOCK);
  sbar_mark_dirty();
  uint32_t result = kPyListNone;
  while (result == kPyListNone) {
    lower_case_letters();
    fkey_draw_bar();
    scroll = draw_field(g_search_field, scroll, cursor);
    disp_cursor_from_shift();
    uint32_t code = 0;
    // A nonzero return is a character for the field; zero means code holds a control key, handled
    // below.
    if (key_read(&code, 0, nullptr)) {
      if (search_char(code)) cursor = input_put_char(cursor, g_search_field, kPlaces, code);
      continue;
    }
    if (edit_key(code)) {
      edit(code, g_search_field, &cursor, &scroll);
      // Sets ALPHA lock, which lower_case_letters turns into lower-case lock on the next pass, so
      // AC ends in that state whatever the shift was before.
      if (code == KEY_AC) pyapp_restore_alpha_lock(SHIFT_ALPHA_LOCK);
      continue;
    }
    switch (code) {
      case KEY_EXE:
        // An empty field searches for nothing: this break leaves only the switch, and the dialog
        // waits for another key.
        if (!g_search_field[0]) break;
        if (pylist_jump_to_name(w, g_search_field, program_mode) != 0) break;  // a break: stay
        if (w->found) {
          result = 0;
          break;
        }
        err_show_box(ERR_NOT_FOUND, 1);
        // After a miss the list stands at its first script again, while the typed text stays in
        // the field for correction.
        reload_from_first(w);
        break;
      case KEY_EXIT: result = 0; break;
      case KEY_QUIT:
        // Unlike EXIT, QUIT also sends the list back to its first script.
        reload_from_first(w);
        result = PYLIST_QUIT_SEARCH;
        break;
      default: break;
    }
  }
  g_cursor.on = 0;
  // Closes the level opened at the start; the shift state is left as typing set it, whereas NEW's
  // prompt restores the caller's.
  fkey_close_level();
  return result;
}

// Saves the caller's screen state, edits the field until a key ends the loop, then puts the state
// back. Here 0 can mean "still running", since the answers are nonzero key codes. On EXIT and QUIT
// out is not written.
uint32_t pyapp_new_script_name(char* out) {
  NameSaved& s = g_name_saved;
  s.families = g_fkey_family_disable;
  g_fkey_family_disable = 0xF7;
  // The menus must be saved before kEmpty replaces them, or the restore at the end would bring
  // back the empty ones.
  fkey_save_menus(0, 1, s.menus);
  fkey_set_menu(0, &kEmpty);
  fkey_set_menu(1, &kEmpty);
  fkey_open_level(0);
  if (g_fkey_family_builders[FAM_CLIP]) g_fkey_family_builders[FAM_CLIP](1);
  s.shift = setup_shift_state();
  s.full_colour = g_kern_full_colour;
  disp_save_cursor(&s.cursor);
  g_kern_colour_request = 0x8010;
  set_shift(SHIFT_ALPHA_LOWER_LOCK);
  disp_fill_rows(0, 0xFFFF);
  draw_screen(10, MSG_FILE_NAME);
  std::memset(g_name_field, 0, sizeof g_name_field);
  int cursor = 0, scroll = 0;
  uint32_t result = 0;
  while (result == 0) {
    fkey_draw_bar();
    lower_case_letters();
    scroll = draw_field(g_name_field, scroll, cursor);
    disp_cursor_from_shift();
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) {
      if (name_char(code)) cursor = input_put_char(cursor, g_name_field, kPlaces, code);
      continue;
    }
    if (edit_key(code)) {
      edit(code, g_name_field, &cursor, &scroll);
      if (code == KEY_AC) set_shift(SHIFT_ALPHA_LOCK);
      continue;
    }
    // EXE on an empty field matches neither branch, so the prompt simply goes on.
    if (code == KEY_EXE && g_name_field[0]) {
      str_copy(out, g_name_field);
      // Typing "abc" gives "abc.py"; five characters give eight plus the terminator, hence the
      // nine bytes out needs.
      str_cat(out, ".py");
      // An existing script of that name stays as it is and is opened.
      pyport_create(out);
      result = KEY_EXE;
    } else if (code == KEY_EXIT || code == KEY_QUIT) {
      result = code;
    }
  }
  g_fkey_family_disable = s.families;
  fkey_close_level();
  fkey_restore_menus(0, 1, s.menus);
  // Asks again for the colour mode noted on entry, as the prompt itself requested 0x8010
  // regardless of it.
  g_kern_colour_request = s.full_colour ? 0x8010 : 0x8000;
  uint8_t c1 = 0, c2 = 0;
  disp_status_state(2, 0, &c1, &c2);
  disp_status_state(3, 3, &c1, &c2);
  sbar_mark_dirty();
  disp_restore_cursor(&s.cursor);
  setup_set_shift_state(s.shift);
  return result;
}

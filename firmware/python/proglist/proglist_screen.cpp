// The program list: the list screen over "system" with its own menus and
// the ten command codes. No key of the calculator opens it; the probe does.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/exam/exam.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/python/proglist/proglist.h"
#include "firmware/python/proglist/proglist_field.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/host_screen.h"
#include "host/core/host_settings.h"
#include "registry/error_codes.h"
#include "registry/label_ids.h"

namespace {
constexpr FkeyEntry kNone = {0, FKEY_CTRL, 0};
constexpr FkeyEntry ctrl(int16_t label, uint32_t code) { return {label, FKEY_CTRL, code}; }
constexpr FkeyEntry submenu(int16_t label, uint32_t id) { return {label, FKEY_SUBMENU, id}; }
// Page 1 is menu 0, page 2 menu 1; each F6 opens the other.
constexpr FkeyMenu kPage1 = {{ctrl(LABEL_EXE, PROG_CMD_EXE), ctrl(LABEL_EDIT, PROG_CMD_EDIT),
                              ctrl(LABEL_NEW, PROG_CMD_NEW), ctrl(LABEL_DELETE, PROG_CMD_DELETE),
                              ctrl(LABEL_DEL_ALL, PROG_CMD_DEL_ALL), submenu(LABEL_NEXT_PAGE, 1)}};
constexpr FkeyMenu kPage2 = {{ctrl(LABEL_SEARCH_391, PROG_CMD_SEARCH), ctrl(LABEL_RENAME, PROG_CMD_RENAME),
                              ctrl(LABEL_SAVE_AS, PROG_CMD_SAVE_AS), ctrl(LABEL_LOAD, PROG_CMD_LOAD),
                              ctrl(LABEL_LOCK_1235, PROG_CMD_PASSWORD), submenu(LABEL_NEXT_PAGE, 0)}};
// With no programs, only NEW and the way to page 2 are offered, as the other commands of page 1
// need an entry.
constexpr FkeyMenu kEmptyPage = {
    {kNone, kNone, ctrl(LABEL_NEW, PROG_CMD_NEW), kNone, kNone, submenu(LABEL_NEXT_PAGE, 1)}};
// Both characters are ones that pyapp_program_name_char accepts.
constexpr FkeyMenu kSearchMenu = {
    {{LABEL_APOSTROPHE, FKEY_CHAR, '\''}, {LABEL_TILDE, FKEY_CHAR, '~'}, kNone, kNone, kNone, kNone}};
constexpr uint32_t kNewRoom = 32;
// The editor and its dialogs run deep: NEW needs this much stack left.
constexpr int32_t kNewStack = 100;

// The state that begin takes over and finish gives back. There is a single copy, so the list must
// not be entered again before finish has run.
struct Saved {
  int16_t contexts[FAM_COUNT];
  const FkeyMenu* menus[3];
  uint16_t family_disable;
  uint8_t full_colour;
};
Saved g_saved;
PyListWindow g_window;

// Page 1 depends on whether the list has an entry, so this has to run again after each step that
// can fill or empty it.
void install_menus(const PyListWindow& w) { fkey_set_menu(0, w.first ? &kPage1 : &kEmptyPage); }

// Used when a dialog or another screen has drawn over the list. The menus are set before the
// reset, so the base level comes up with the page that fits the list now.
void after_screen(const PyListWindow& w) {
  install_menus(w);
  fkey_reset_to_base();
  disp_fill_rows(0, 0xFFFF);
}

void delete_selected(PyListWindow& w) {
  if (pyapp_confirm_program_delete(1) != KEY_EXE) return;
  char name[9] = {}, next[9] = {};
  // Both names are copied before the deletion, because the window is loaded anew afterwards and
  // its old entries cannot be relied on. The ninth byte stays zero and ends a name of eight.
  std::memcpy(name, w.selected->name, 8);
  if (PyListEntry* n = pylist_next(w.selected)) std::memcpy(next, n->name, 8);
  pyapp_program_delete(name);
  // The following program becomes the selected one: of A, B and C, deleting B selects C. Deleting
  // C leaves no following name, and the walk below selects B.
  pylist_load_window(next[0] ? next : nullptr, &w, next[0] ? 0 : -1, 1);
  if (!next[0]) {
    // The last program went: select the one before it.
    PyListEntry* last = w.first;
    while (pylist_next(last)) last = pylist_next(last);
    w.selected = last;
  }
  install_menus(w);
}

void delete_all(PyListWindow& w) {
  if (pyapp_confirm_program_delete(2) != KEY_EXE) return;
  sbar_busy_show();
  uint32_t f = 0;
  // A deletion changes the folder's table and count, so each round deletes one program, leaves the
  // inner loop and looks the folder up again.
  while (mm_find_folder(kPyProgramFolder, &f) == MM_OK) {
    bool any = false;
    for (uint32_t k = 0; k < mm_folder_count(f); ++k) {
      const uint8_t* entry = mm_area() + mm_folder_table(f) + k * kMmItemEntrySize;
      // Byte 16 of an entry is its type and the first 8 bytes are its name; items of other types
      // are kept.
      if (entry[16] != kPyProgramType) continue;
      char item[9] = {};
      std::memcpy(item, entry, 8);
      mm_delete_item(kPyProgramFolder, item);
      any = true;
      break;
    }
    // Ends the loop when only items of other types remain; the folder would still be found, and
    // the loop would never finish.
    if (!any) break;
  }
  var_current_clear();
  pylist_free(&w);
  install_menus(w);
  prog_set_shift(SHIFT_ALPHA_LOCK);
}

void new_program(PyListWindow& w) {
  // Stack and main memory are both checked before the dialog opens, so a shortage is reported
  // before the user types a name.
  if (kern_stack_free() < kNewStack || mm_free_space() < kNewRoom) {
    err_show_box(ERR_MEMORY, 1);
    prog_set_shift(SHIFT_ALPHA_LOCK);
    return;
  }
  uint32_t r = pyapp_program_new(&w);
  if (r == KEY_QUIT) pylist_reload_from_first(w, 1);
  if (!w.first) pylist_reload_from_first(w, 1);
}

void begin() {
  // Contexts, menus, colour and the disable mask are all read before the first of them is changed;
  // finish depends on these values.
  fkey_get_contexts(g_saved.contexts);
  fkey_save_menus(0, 2, g_saved.menus);
  g_saved.full_colour = g_kern_full_colour;
  g_saved.family_disable = g_fkey_family_disable;
  g_fkey_family_disable = 0xF7;
  fkey_set_menu(1, &kPage2);
  fkey_set_menu(2, &kSearchMenu);
  g_window = PyListWindow{};
  pylist_load_window(nullptr, &g_window, 1, 1);
  // Needs the loaded window, since the choice of page 1 rests on its first entry. Pages 2 and 3
  // are fixed and could be set earlier.
  install_menus(g_window);
  fkey_open_level(0);
  prog_set_shift(SHIFT_ALPHA_LOCK);
  disp_fill_rows(0, 0xFFFF);
  g_cursor.on = 0;
  sbar_clear_title(1);
}

uint32_t finish(uint32_t code, PyListWindow* result) {
  // The window is handed over as it stands and is not freed here, so the caller can still read
  // which program was selected.
  if (result) *result = g_window;
  g_kern_colour_request = g_saved.full_colour ? 0x8010 : 0x8000;
  // The level opened by begin is closed first; the caller's contexts, menus and mask are put back
  // after it.
  fkey_close_level();
  fkey_set_contexts(g_saved.contexts);
  fkey_restore_menus(0, 2, g_saved.menus);
  g_fkey_family_disable = g_saved.family_disable;
  return code;
}

bool exam_refuses() {
  // Only SAVE-AS and LOAD ask this, so the other commands go on working while the exam state is 1.
  if (host_exam_state != 1) return false;
  popup_stack_guard(0);
  return true;
}
}  // namespace

// Each pass draws the list, reads one key and acts on it. The loop is left only through finish,
// with PROG_CMD_EXE or KEY_QUIT, so whatever begin changed is put back on both ways out.
uint32_t pyapp_program_list(PyListWindow* result) {
  begin();
  PyListWindow& w = g_window;
  for (;;) {
    int row = 1;
    pylist_draw(&w, &row, 1);
    pylist_draw_scroll_bar(w);
    uint32_t code = 0;
    // A true result is handled as a typed character, which can only jump within the list; commands
    // and cursor keys arrive with false and go to the switch.
    if (key_read(&code, 0, nullptr)) {
      bool jump = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
      if (w.first && jump) {
        char name[2] = {static_cast<char>(code), 0};
        pylist_jump_to_name(&w, name, 1);
      }
      continue;
    }
    switch (code) {
      case PROG_CMD_EXE:
      case KEY_EXE:
        // The EXE key and its menu entry both return PROG_CMD_EXE, so a caller has one code to
        // test. An empty list ignores them.
        if (w.first) return finish(PROG_CMD_EXE, result);
        break;
      case PROG_CMD_EDIT:
        if (w.selected) {
          pyapp_program_edit(&w);
          // The shift state and the title are set again because the editor may have left its own.
          prog_set_shift(SHIFT_ALPHA_LOCK);
          sbar_clear_title(1);
          after_screen(w);
        }
        break;
      case PROG_CMD_NEW:
        new_program(w);
        after_screen(w);
        break;
      case PROG_CMD_DELETE:
      case KEY_DEL:
        if (w.selected) delete_selected(w);
        break;
      case PROG_CMD_DEL_ALL:
        if (w.first) delete_all(w);
        fkey_reset_to_base();
        break;
      case PROG_CMD_SEARCH:
        if (w.first) pylist_search_dialog(&w, 1);
        after_screen(w);
        break;
      case PROG_CMD_RENAME:
        pyapp_program_rename(&w);
        after_screen(w);
        break;
      case PROG_CMD_SAVE_AS:
        if (!exam_refuses()) pyapp_program_save_text(&w);
        after_screen(w);
        break;
      case PROG_CMD_LOAD:
        // After a load the window starts at the selected entry, which pyapp_program_load_text has
        // set to the first. A load that returns 0 skips this.
        if (!exam_refuses() && pyapp_program_load_text(&w)) w.shown = w.selected;
        after_screen(w);
        break;
      case PROG_CMD_PASSWORD:
        pyapp_program_password(&w);
        after_screen(w);
        break;
      case KEY_UP:
        // `row` comes from the drawing at the top of this pass, so the move works with the row now
        // on screen.
        if (w.selected) pylist_move_up(w, row, 1);
        break;
      case KEY_DOWN:
        if (w.selected) pylist_move_down(w, row, 1);
        break;
      case KEY_QUIT:
        fkey_reset_to_base();
        // Leaving with QUIT returns the window to the first program; the reload is skipped when it
        // is already there or the list is empty.
        if (w.first && (w.shown != w.first || w.selected != w.first)) pylist_reload_from_first(w, 1);
        return finish(code, result);
      default:
        break;
    }
  }
}

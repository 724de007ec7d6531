// The list screen: its menus, the key loop with one-key jumps, moving and
// wrapping the selection, DELETE, SEARCH and QUIT, and putting back what it
// changed when it returns a command.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/python/exam_list/pylist.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/screen/scrollbar/scroll_bar.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "host/core/heap.h"
#include "host/core/host_screen.h"
#include "registry/error_codes.h"
#include "registry/label_ids.h"
#include "registry/message_ids.h"

// Runs the list as a loop of draw, read a key, act, until a key returns a command. Each pass draws
// g_pylist, which reads the chain again, and the row found for the selection tells pylist_move_up
// and pylist_move_down whether the view must scroll. begin saves the menus, contexts and colour
// state before changing them, and finish puts them back on the way out. The chain stays allocated
// after the return, so the caller takes what it needs from the selected entry and then frees it.
PyListWindow g_pylist;

namespace {
constexpr FkeyEntry kNone = {0, FKEY_CTRL, 0};
constexpr FkeyEntry ctrl(int16_t label, uint32_t code) { return {label, FKEY_CTRL, code}; }
constexpr FkeyEntry character(int16_t label, uint32_t code) { return {label, FKEY_CHAR, code}; }
constexpr FkeyMenu kEmptyMenu = {
    {kNone, kNone, ctrl(LABEL_NEW, PYLIST_NEW), ctrl(LABEL_SHELL_1380, PYLIST_SHELL), kNone, kNone}};
constexpr FkeyMenu kFullMenu = {{ctrl(LABEL_RUN, PYLIST_RUN), ctrl(LABEL_OPEN, PYLIST_OPEN),
                                 ctrl(LABEL_NEW, PYLIST_NEW), ctrl(LABEL_SHELL_1380, PYLIST_SHELL),
                                 ctrl(LABEL_DELETE, PYLIST_DELETE), ctrl(LABEL_SEARCH_391, PYLIST_SEARCH)}};
constexpr FkeyMenu kSearchMenu = {
    {character(LABEL_APOSTROPHE, '\''), character(LABEL_TILDE, '~'), kNone, kNone, kNone, kNone}};

// What the screen changes and puts back (a global: it outlives key waits).
struct Saved {
  int16_t contexts[FAM_COUNT];
  const FkeyMenu* menus[3];
  uint16_t family_disable;
  uint8_t full_colour;
};
// There is one set only: begin fills it and finish reads it, so a second begin in between would
// overwrite the values to restore.
Saved g_saved;

void status_word_3() {
  uint8_t c1 = 0, c2 = 0;
  disp_status_state(2, 0, &c1, &c2);
  disp_status_state(3, 3, &c1, &c2);
  sbar_mark_dirty();
}

void set_shift(uint8_t value) {
  // Without a change the status bar is not marked for redrawing.
  if (setup_shift_state() == value) return;
  setup_set_shift_state(value);
  sbar_mark_dirty();
}

// Every pass: the list takes lower-case letters only.
void force_lower_case() {
  uint8_t s = setup_shift_state();
  // SHIFT_SHIFT is left alone so that a pending shift survives the pass. Other states go through
  // SHIFT_ALPHA_LOCK and the last step below turns that into SHIFT_ALPHA_LOWER_LOCK.
  if (s != SHIFT_SHIFT && s != SHIFT_ALPHA_LOCK) set_shift(SHIFT_ALPHA_LOCK);
  if (setup_shift_state() == SHIFT_ALPHA) set_shift(SHIFT_ALPHA_LOWER);
  if (setup_shift_state() == SHIFT_ALPHA_LOCK) set_shift(SHIFT_ALPHA_LOWER_LOCK);
}

void install_menu_0(const PyListWindow& w) { fkey_set_menu(0, w.first ? &kFullMenu : &kEmptyMenu); }

// The selected script goes; its entry leaves the chain unless the script
// is still there afterwards (then the user hears why).
void delete_selected(PyListWindow& w) {
  // Any answer but F1 keeps the script.
  if (popup_yes_no(MSG_DELETE_PYTHON_FILE, MSG_DELETE_PYTHON_FILE + 1) != static_cast<int>(KEY_F1)) return;
  PyListEntry* e = w.selected;
  pyport_delete_script(e->name);
  char name[9] = {};
  std::memcpy(name, e->name, 8);
  // Success is judged by looking the item up again, not by the result of the delete call.
  if (mm_find_item(kPyScriptFolder, name, nullptr) == MM_OK) {
    err_show_box(ERR_DATA_PROTECTED, 1);
    return;
  }
  // Both neighbours are fetched while the entry still exists; it is freed only once no link or
  // window pointer leads to it.
  PyListEntry* prev = pylist_prev(e);
  PyListEntry* next = pylist_next(e);
  bool was_shown = e == w.shown;
  if (e == w.first) {
    // With no next entry all three become null, which is the empty list that pylist_draw tests
    // for.
    w.first = w.shown = w.selected = next;
    if (next) next->prev = kPyListNone;
  } else {
    if (prev) prev->next = e->next;
    if (next) next->prev = e->prev;
    // The selection passes to the following script, or to the one before when the last was
    // deleted.
    w.selected = next ? next : prev;
  }
  if (was_shown) w.shown = w.selected;
  if (w.found == e) w.found = nullptr;
  host_heap_free(e);
  // The last script is gone, so the menu shrinks to the commands that need no selection.
  if (!w.first) {
    install_menu_0(w);
    fkey_reset_to_base();
  }
}

void begin(bool) {
  fkey_get_contexts(g_saved.contexts);
  fkey_save_menus(0, 2, g_saved.menus);
  g_kern_colour_request = 0x8010;
  g_saved.full_colour = g_kern_full_colour;
  fkey_set_menu(0, &kFullMenu);
  fkey_set_menu(1, &kFullMenu);
  fkey_set_menu(2, &kSearchMenu);
  g_saved.family_disable = g_fkey_family_disable;
  g_fkey_family_disable = 0xF7;
  fkey_open_level(0);
  set_shift(SHIFT_ALPHA_LOCK);
  sbar_mark_dirty();
  disp_fill_rows(0, 0xFFFF);
  g_cursor.on = 0;
  // The chain of an earlier visit went with its heap blocks.
  g_pylist = PyListWindow{};
  // Must come before install_menu_0, which picks the menu by whether the chain has a first entry.
  pylist_load_window(nullptr, &g_pylist, 1, 0);
  sbar_busy_show();  // the first frame while the list is read
  install_menu_0(g_pylist);
  sbar_clear_title(1);
  status_word_3();
}

uint32_t finish(uint32_t code, PyListWindow* result) {
  // Copies the window's pointers, not its entries: result and g_pylist share one chain, which may
  // be freed through only one of them.
  if (result) *result = g_pylist;
  g_kern_colour_request = g_saved.full_colour ? 0x8010 : 0x8000;
  fkey_close_level();
  fkey_set_contexts(g_saved.contexts);
  fkey_restore_menus(0, 2, g_saved.menus);
  g_fkey_family_disable = g_saved.family_disable;
  return code;
}
}  // namespace

void pylist_draw_scroll_bar(const PyListWindow& w) {
  int total = pylist_count_scripts(nullptr);
  int before = w.shown ? pylist_count_scripts(w.shown->name) : 0;
  // One row more while a full screen of scripts lies at or below row 1.
  int extra = total > kPyListRows && total - before >= kPyListRows ? 24 : 0;
  int range = total * 24 + extra;
  ScrollBarDesc bar{0, range < 1 ? 1 : range, 168, before * 24, 0, 378, 0, 168, 6};
  disp_draw_scrollbar(&bar);
}

void pylist_reload_from_first(PyListWindow& w, int program_mode) {
  pylist_load_window(nullptr, &w, 1, program_mode);
  w.selected = w.shown = w.first;
}

// Past the last script the list wraps to the first. The chain reaches one entry beyond the bottom
// row, so a null next means the folder has ended, not just the view.
void pylist_move_down(PyListWindow& w, int row, int program_mode) {
  PyListEntry* next = pylist_next(w.selected);
  if (!next) {
    pylist_reload_from_first(w, program_mode);
    return;
  }
  w.selected = next;
  // On the bottom row the view moves down by one. pylist_shift_window then replaces the entries
  // and finds the selection again by name.
  if (row >= kPyListRows) {
    w.shown = pylist_next(w.shown);
    pylist_shift_window(&w, program_mode);
  }
}

void pylist_move_up(PyListWindow& w, int row, int program_mode) {
  PyListEntry* prev = pylist_prev(w.selected);
  if (!prev) {
    pylist_load_window(nullptr, &w, -1, program_mode);
    PyListEntry* last = w.shown;
    w.selected = last;
    // After wrapping to the end, a list that fits is shown whole: 5 scripts put the selection on
    // row 5. With 9, the last script stands alone on row 1.
    w.shown = pylist_chain_length(&w) <= kPyListRows ? w.first : last;
    return;
  }
  w.selected = prev;
  // On the top row the view follows the selection up, and the reload fetches the entry before it
  // so that the next step up has somewhere to go.
  if (row <= 1) {
    w.shown = prev;
    pylist_shift_window(&w, program_mode);
    if (!pylist_prev(w.shown)) pylist_reload_from_first(w, program_mode);
  }
}

uint32_t pyapp_memory_script_list(PyListWindow* result) {
  const bool data_logger = kern_is_current_app("@D-LOG4");
  begin(data_logger);
  PyListWindow& w = g_pylist;
  for (;;) {
    // Reset on every pass, because pylist_draw leaves it untouched when the selection is not among
    // the rows drawn.
    int row = 1;
    pylist_draw(&w, &row, 0);
    pylist_draw_scroll_bar(w);
    force_lower_case();
    uint32_t code = 0;
    // A nonzero result is handled as a character: it can only jump to a name, and the control
    // codes below are skipped.
    if (key_read(&code, 0, nullptr)) {
      bool jump_char = (code >= '0' && code <= '9') || (code >= 'a' && code <= 'z') ||
                       (!pyfiles_exam_store() && code >= 'A' && code <= 'Z');
      if (w.first && jump_char) {
        char name[2] = {static_cast<char>(code), 0};
        pylist_jump_to_name(&w, name, 0);
      }
      continue;
    }
    switch (code) {
      case PYLIST_NEW:
      case PYLIST_OPEN:
      case PYLIST_RUN:
      case PYLIST_SHELL:
        return finish(code, result);
      case KEY_EXE:
        // EXE on an empty list is ignored and the loop goes on.
        if (w.first) return finish(code, result);
        break;
      case PYLIST_DELETE:
      case KEY_DEL:
        if (w.selected) delete_selected(w);
        break;
      case PYLIST_SEARCH:
        if (w.first) pylist_search_dialog(&w, 0);
        fkey_reset_to_base();
        break;
      case KEY_UP:
        if (w.selected) pylist_move_up(w, row, 0);
        break;
      case KEY_DOWN:
        if (w.selected) pylist_move_down(w, row, 0);
        break;
      case KEY_QUIT:
        fkey_reset_to_base();
        // QUIT returns to the top of the list, and the reload is skipped when view and selection
        // are already there. Only under "@D-LOG4" does it also leave the screen.
        if (w.first && (w.shown != w.first || w.selected != w.first)) pylist_reload_from_first(w, 0);
        if (data_logger) return finish(code, result);
        break;
      default:
        break;
    }
  }
}

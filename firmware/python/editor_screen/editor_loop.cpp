// The editor's start, its key loop and leaving: typing, the arrows, the
// function-key commands, saving, SAVE-AS and running the script.
#include <algorithm>
#include <cstring>

#include "firmware/catalog/catalog.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/python/catalog/pycat.h"
#include "firmware/python/editor_screen/editor_screen.h"
#include "firmware/python/editor_screen/editor_session.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/python/shell/shell.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/scrollbar/scroll_bar.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "host/core/heap.h"
#include "host/core/host_screen.h"
#include "registry/error_codes.h"

PyeditState g_pyedit_state;
char g_pyedit_search[kPyeditSearchSize];

namespace {
constexpr uint16_t kFamiliesOff = 0xE7;
constexpr int kCatalogBuffer = 36;
constexpr int16_t kClipKind = 1;

// What the editor changes on entry and gives back when it is left.
struct Saved {
  uint16_t families;
  const FkeyMenu* menus[kPyeditMenus];
  uint8_t full_colour;
  CursorState cursor;
  uint8_t shift;
};
Saved g_saved;
char* g_name;

// What a dropped script's typing changes, given back at its end: the text
// takes the script inserted, whatever the user's insert setting.
struct Drop {
  bool on;
  uint8_t insert;
  uint8_t shift;
};
Drop g_drop;

void drop_begin() {
  if (!g_drop.on) g_drop = {true, g_setup_record[SETUP_INSERT], setup_shift_state()};
  g_setup_record[SETUP_INSERT] = 2;
  // The first page without a sub-menu: the keys after the drop mean what
  // they mean on a fresh screen.
  fkey_show_level_base();
}

void drop_end() {
  if (!g_drop.on) return;
  g_drop.on = false;
  g_setup_record[SETUP_INSERT] = g_drop.insert;
  if (setup_shift_state() != g_drop.shift) setup_set_shift_state(g_drop.shift);
  key_menus_follow_shift();
}

// A popup or dialog over the text (CHAR, the catalog, the clip selection,
// the search text, Go To, SAVE-AS, the save question, SAVE's free-space
// notice and error boxes, the refused paste's box), which a drop that
// begins leaves as EXIT leaves it: the script goes into the text.
template <class Popup>
auto over_text(Popup popup) {
  g_key_drop_closes = static_cast<uint8_t>(g_kern_context + 1);
  const auto r = popup();
  g_key_drop_closes = 0;
  return r;
}

void leave() {
  if (g_drop.on) g_setup_record[SETUP_INSERT] = g_drop.insert;
  g_drop.on = false;
  g_key_drop_closes = 0;
  g_fkey_family_disable = g_saved.families;
  fkey_close_level();
  fkey_restore_menus(0, kPyeditMenus - 1, g_saved.menus);
  g_kern_colour_request = g_saved.full_colour ? 0x8010 : 0x8000;
  uint8_t c1 = 0, c2 = 0;
  disp_status_state(2, 0, &c1, &c2);
  disp_status_state(3, 3, &c1, &c2);
  g_sbar_app_icons[0] = {};
  sbar_mark_dirty();
  disp_restore_cursor(&g_saved.cursor);
  if (setup_shift_state() != g_saved.shift) setup_set_shift_state(g_saved.shift);
  if (g_pyedit.block) host_heap_free(g_pyedit.block);
  g_pyedit.block = nullptr;
  g_pyedit.name = nullptr;
  g_pyedit.modified = 0;
}

// 1 when the editor is ready with the script loaded; 0 after leaving.
int start(char* name) {
  PyeditState& st = g_pyedit_state;
  g_saved.families = g_fkey_family_disable;
  g_fkey_family_disable = kFamiliesOff;
  fkey_save_menus(0, kPyeditMenus - 1, g_saved.menus);
  for (int id = 0; id < kPyeditMenus; ++id) fkey_set_menu(id, &kPyeditMenuTable[id]);
  fkey_open_level(0);
  if (g_fkey_family_builders[FAM_CLIP]) g_fkey_family_builders[FAM_CLIP](kClipKind);
  g_saved.full_colour = g_kern_full_colour;
  g_kern_colour_request = 0x8010;
  pyedit_display_name(name, g_pyedit_display_name, sizeof g_pyedit_display_name);
  g_saved.shift = setup_shift_state();
  g_drop.on = false;
  disp_save_cursor(&g_saved.cursor);
  if (g_saved.shift != SHIFT_ALPHA_LOWER_LOCK) setup_set_shift_state(SHIFT_ALPHA_LOWER_LOCK);
  if (g_pyedit.block) host_heap_free(g_pyedit.block);
  g_pyedit.block = static_cast<PyeditBlock*>(host_heap_alloc(sizeof(PyeditBlock)));
  if (!g_pyedit.block) {
    err_show_box(ERR_MEMORY, 1);
    leave();
    return 0;
  }
  disp_fill_rows(1, 0xFFFF);
  pyedit_clear(st, g_pyedit_search);
  if (!pyedit_load(name, &st.line_count, &st.widest)) {
    leave();
    return 0;
  }
  g_pyedit.name = name;
  g_pyedit.modified = 0;
  return 1;
}

void type_code(PyeditState& st, uint32_t code) {
  pyedit_end_search();
  if (code == 13) {
    pyedit_new_line(st, 0);
  } else {
    char text[16] = {}, suffix[16] = {};
    if (pyapp_key_text(code, text, sizeof text, suffix, sizeof suffix) <= 0) return;
    pyedit_insert_text(st, text, str_length(text), suffix, str_length(suffix));
  }
  pyedit_text_changed(st);
}

// The save question with Cancel, then the save: 30004 saved, 30002 not
// saved (No), 30015 stay (AC, EXIT, or the save failed).
uint32_t ask_and_save() {
  return over_text([] {
    const uint32_t r = pyedit_ask_save(1);
    return r == KEY_EXE ? pyedit_save(1, g_name, g_pyedit.block) : r;
  });
}

// EXIT and QUIT: true when the editor is left.
bool exit_key() {
  if (!g_pyedit.modified) return true;
  over_text([] { return pyapp_check_free_space(1); });
  return ask_and_save() != KEY_AC;
}

// RUN: true when the shell was left with QUIT.
bool run(PyeditState& st) {
  if (g_pyedit.modified) {
    const uint32_t r = ask_and_save();
    if (r == KEY_AC) return false;
    if (r == KEY_EXIT) {
      // No: the edits are dropped and the script is read again.
      pyedit_clear(st, nullptr);
      if (!pyedit_load(g_name, &st.line_count, &st.widest)) st.line_count = 1;
    }
    g_pyedit.modified = 0;
  }
  return pyapp_shell_screen(g_name) == KEY_QUIT;
}

// The search text, then the search; "Not Found" asks for the text again.
bool search(PyeditState& st) {
  g_pyedit_search[0] = 0;
  for (;;) {
    const uint32_t r = pyedit_search_input(g_pyedit_search);
    if (r == KEY_EXE && g_pyedit_search[0]) {
      if (pyedit_search(st, g_pyedit_search, 0)) {
        fkey_push_menu(kPyeditSearchNextMenu);
        return true;
      }
      err_show_box(ERR_NOT_FOUND, 1);
      continue;
    }
    g_pyedit_search[0] = 0;
    return false;
  }
}

void search_next(PyeditState& st) {
  const int column = st.cursor.column;
  st.cursor.column = column + 1;
  if (pyedit_search(st, g_pyedit_search, 1)) return;
  st.cursor.column = column;
  pyedit_end_search();
}

void go_to_line(PyeditState& st) {
  const int n = over_text(pyedit_ask_line);
  if (n <= 0) return;
  const int line = std::min(n, st.line_count);
  st.cursor.line = st.view.top_line = line;
  st.cursor.column = st.view.first_column = 1;
}

// SAVE's steps: the free-space notice, then the save; true when saved.
bool save_steps() {
  pyapp_check_free_space(1);
  return pyedit_save(0, g_name, g_pyedit.block) == KEY_EXE;
}

void save() {
  // The free-space notice only warns: a drop that begins on it goes on to
  // the save as EXIT does, and closes the save's error box.
  if (g_pyedit.modified && over_text(save_steps)) g_pyedit.modified = 0;
  fkey_pop_sub_menu();
}

// PASTE: the clipboard goes in whole, or the text stays as it was and the
// box says that it does not fit.
void paste(PyeditState& st) {
  const int r = pyedit_paste(st);
  if (r > 0) pyedit_text_changed(st);
  if (r == 0) over_text([] { return err_show_box(ERR_INVALID_DATA_SIZE, 1); });
}

void save_as() {
  static char new_name[kPyeditNameSize];
  new_name[0] = 0;
  // The target is replaced only once the new text is written (the save's
  // safe replace): a failed save keeps the old target and the old name.
  const auto saved = [] {
    return pyedit_save_as_name(new_name) == KEY_EXE && pyedit_save(0, new_name, g_pyedit.block) == KEY_EXE;
  };
  if (over_text(saved)) {
    g_pyedit.modified = 0;
    pyedit_display_name(new_name, g_pyedit_display_name, sizeof g_pyedit_display_name);
    str_copy(g_name, new_name);
  }
  fkey_pop_sub_menu();
}

// One control key; true when the editor is left.
bool control_key(PyeditState& st, uint32_t code, uint8_t shift_before) {
  if (code != PYEDIT_CODE_SEARCH_NEXT) pyedit_end_search();
  switch (code) {
    case KEY_EXIT:
    case KEY_QUIT: return exit_key();
    case KEY_EXE:
      g_cursor.on = 0;
      if (setup_shift_state() != shift_before) setup_set_shift_state(shift_before);
      pyedit_new_line(st, 1);
      pyedit_text_changed(st);
      break;
    case KEY_UP:
    case KEY_LEFT:
    case KEY_RIGHT:
    case KEY_DOWN:
      g_cursor.on = 0;
      pyedit_cursor_key(st, code);
      break;
    case KEY_DEL:
      g_cursor.on = 0;
      if (g_setup_record[SETUP_INSERT] == 1) pyedit_cursor_key(st, KEY_RIGHT);
      pyedit_delete_back(st);
      pyedit_text_changed(st);
      break;
    case KEY_PASTE:
      g_cursor.on = 0;
      paste(st);
      break;
    case KEY_CLIP: {
      g_cursor.on = 0;
      const uint32_t r = over_text([&] { return pyedit_clip_mode(st); });
      if (r == KEY_DEL || r == KEY_CUT) pyedit_text_changed(st);
      break;
    }
    case KEY_CATALOG: {
      g_cursor.on = 0;
      static char text[kCatalogBuffer], suffix[kCatalogBuffer];
      text[0] = suffix[0] = 0;
      if (over_text([] { return pycat_catalog(text, kCatalogBuffer, suffix, kCatalogBuffer, 1); }) == KEY_EXE) {
        pyedit_insert_catalog(st, text, suffix);
        pyedit_text_changed(st);
      }
      break;
    }
    case KEY_XTHETAT: type_code(st, 'x'); break;
    case PYEDIT_CODE_RUN: return run(st);
    case PYEDIT_CODE_CHAR:
      if (const uint32_t chosen = over_text([] { return catalog_char_select(2); })) {
        pyedit_insert_code(st, chosen);
        pyedit_text_changed(st);
      }
      break;
    case PYEDIT_CODE_CASE: pyapp_case_toggle(setup_shift_state()); break;
    case PYEDIT_CODE_SEARCH:
      over_text([&] { return search(st); });
      break;
    case PYEDIT_CODE_TOP:
      st.cursor.line = st.cursor.column = 1;
      st.view.top_line = st.view.first_column = 1;
      break;
    case PYEDIT_CODE_BOTTOM:
      st.cursor.line = st.line_count;
      st.cursor.column = st.view.first_column = 1;
      st.view.top_line = std::max(1, st.line_count - (kPyeditViewLines - 1));
      break;
    case PYEDIT_CODE_LINE: go_to_line(st); break;
    case PYEDIT_CODE_SEARCH_NEXT: search_next(st); break;
    case PYEDIT_CODE_SAVE: save(); break;
    case PYEDIT_CODE_SAVE_AS: save_as(); break;
    case KEY_DROP_BEGIN:
      drop_begin();
      break;
    case KEY_DROP_END:
      drop_end();
      break;
    default:
      if (code >= PYEDIT_CODE_TEMPLATE_FIRST && code <= PYEDIT_CODE_TEMPLATE_LAST) {
        g_cursor.on = 0;
        pyedit_insert_template(st, kPyeditTemplateTable[code - PYEDIT_CODE_TEMPLATE_FIRST]);
        pyedit_text_changed(st);
      }
      break;
  }
  return false;
}

void place_cursor(const PyeditState& st) {
  const int column = st.cursor.column - st.view.first_column;
  const int row = st.cursor.line - st.view.top_line;
  if (column < 0 || column >= kPyeditViewColumns || row < 0 || row >= kPyeditViewLines) {
    g_cursor.on = 0;
    return;
  }
  disp_set_cursor(column, row);
  disp_cursor_from_shift();
}
}  // namespace

void pyedit_end_search() {
  if (!g_pyedit_search[0]) return;
  g_pyedit_search[0] = 0;
  fkey_pop_menu();
}

void pyedit_draw_screen(const PyeditState& st, const PyeditCursor* selection) {
  const int lines = st.line_count < 1 ? 1 : st.line_count;
  disp_fill_rows(1, 0xFFFF);
  ScrollBarDesc bar{0, lines, kPyeditViewLines, st.view.top_line - 1, 0, 378, 0, 24 * kPyeditViewLines, 6};
  disp_draw_scrollbar(&bar);
  pyedit_title(lines, st.cursor.line, pyedit_hidden_flags(st));
  pyedit_draw_text(st.view.top_line - 1, st.view.first_column - 1, selection);
}

void pyapp_editor(char* name) {
  g_name = name;
  if (!start(name)) return;
  PyeditState& st = g_pyedit_state;
  for (;;) {
    if (st.line_count < 1) st.line_count = 1;
    pyedit_draw_screen(st, nullptr);
    place_cursor(st);
    fkey_draw_bar();
    const uint8_t shift_before = setup_shift_state();
    uint32_t code = 0;
    g_key_drop_reader = 1;
    if (key_read(&code, 0, nullptr)) {
      type_code(st, code);
      continue;
    }
    if (control_key(st, code, shift_before)) break;
  }
  leave();
}

int pyedit_unsaved_changes() {
  return g_pyedit.block && g_name && g_name[0] && g_pyedit.modified ? 1 : 0;
}

int pyedit_save_for_host() {
  if (!pyedit_unsaved_changes()) return 1;
  // The FILE menu's SAVE, without its menu.
  if (!save_steps()) return 0;
  g_pyedit.modified = 0;
  return 1;
}

void pyedit_exit_save() {
  if (!g_pyedit.block || !g_pyedit.name || !g_pyedit.name[0]) return;
  if (g_pyedit.modified) {
    uint32_t r;
    do r = pyedit_ask_save(0);
    while (r == KEY_AC);
    if (r == KEY_EXE) pyedit_save(0, g_pyedit.name, g_pyedit.block);
  }
  host_heap_free(g_pyedit.block);
  g_pyedit.block = nullptr;
}

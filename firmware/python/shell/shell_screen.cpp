// The shell screen and its key loop: typing into the input line, running
// it, scrolling the history both ways, the catalog and Character Select.
#include <cstring>
#include <string>
#include <string_view>

#include "firmware/catalog/catalog.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/python/catalog/pycat.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/python/port/pyport.h"
#include "firmware/python/port/pyport_hook.h"
#include "firmware/python/shell/shell.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "host/core/calc_ram.h"
#include "host/core/host_screen.h"
#include "registry/label_ids.h"

namespace {
// Menu of level 0, on the bar while a line is edited. Its codes come back through the key loop in
// pyapp_shell, whose switch handles them; entries with label 0 and code 0 are left unused.
constexpr FkeyMenu kEditingMenu = {{{LABEL_RUN, FKEY_CTRL, SHELL_CODE_RUN},
                                    {0, FKEY_CTRL, 0},
                                    {0, FKEY_CTRL, 0},
                                    {0, FKEY_CTRL, 0},
                                    {LABEL_CASE_SWAP, FKEY_CTRL, SHELL_CODE_CASE},
                                    {LABEL_CHAR, FKEY_CTRL, SHELL_CODE_CHAR}}};
// Menu of level 1, put on the bar by run_line for as long as a line runs. It has no Run entry.
constexpr FkeyMenu kRunningMenu = {{{0, FKEY_CTRL, 0},
                                    {0, FKEY_CTRL, 0},
                                    {0, FKEY_CTRL, 0},
                                    {0, FKEY_CTRL, 0},
                                    {LABEL_CASE_SWAP, FKEY_CTRL, SHELL_CODE_CASE},
                                    {0, FKEY_CTRL, 0}}};
// In force only while the shell screen is open; pyapp_shell_screen saves the earlier value and
// puts it back.
constexpr uint16_t kFamiliesOff = 0xF7;

void fill_screen_white() {
  if (g_video_memory) std::memset(g_video_memory, 0xFF, kVideoMemorySize);
}

void clear_edit() {
  std::memset(g_shell_edit.text, 0, sizeof g_shell_edit.text);
  g_shell_edit.cursor = 0;
  g_shell_edit.scroll = 0;
  g_shell_edit.row_offset = 0;
}

void redraw_with_input() {
  pyapp_shell_redraw();
  shell_draw_input_row();
}

bool on_input_row() { return static_cast<int>(g_shell.row) == shell_input_row(); }

// Changes the edit buffer and the cursor only; the caller has to draw the input row afterwards.
void insert_at_cursor(const char* text, const char* suffix) {
  g_shell_edit.cursor = shell_insert_text(g_shell_edit.text, g_shell_edit.cursor, text, suffix);
}

// Back from a full-screen chooser: the input row in view on a white work area.
void back_to_input() {
  shell_scroll_to_input();
  disp_clear_rect(0, 0, 383, kWorkHeight - 1);
  redraw_with_input();
}

// Both top and row count from 1, so top 3 and row 2 give record number 4, which is records[3]. A
// row past the last record, such as the input row, gives null.
const ShellRecord* record_under_cursor() {
  const int number = static_cast<int>(g_shell.top) - 1 + static_cast<int>(g_shell.row);
  if (number < 1 || number > static_cast<int>(g_shell.count)) return nullptr;
  return &g_shell.records[number - 1];
}

// Scrolls a long history row sideways by one column a key; AC and DEL take it back to its left
// end. On a row without a record it does nothing.
void scroll_row(uint32_t key) {
  const ShellRecord* r = record_under_cursor();
  if (!r) return;
  const uint32_t width = shell_record_width(*r);
  uint32_t& offset = g_shell_edit.row_offset;
  if (key == KEY_AC || key == KEY_DEL) offset = 0;
  // The widths are unsigned: without this test the subtraction below would wrap for a short row
  // and let it scroll.
  if (width > kShellColumns) {
    if (key == KEY_RIGHT && offset < width - kShellColumns) ++offset;
    if (key == KEY_LEFT && offset > 0) --offset;
  }
  shell_draw_scrolled_row();
}

// The cursor climbs to row 1 first; from there the window moves up over the history until record 1
// is at the top.
void key_up() {
  if (g_shell.row == 1) {
    if (g_shell.top > 1) --g_shell.top;
  } else {
    --g_shell.row;
  }
  g_shell_edit.row_offset = 0;
  const int drawn = pyapp_shell_redraw();
  // When the records leave rows free, the input line is visible below them and is drawn without
  // becoming the active row.
  if (drawn < kShellRows) shell_draw_plain_input(drawn + 1);
}

void key_down() {
  // The last row the cursor may stand on. With 3 records it is row 4, the input line; from 6
  // records on the whole screen is in use.
  const uint32_t n = g_shell.count >= 6 ? kShellRows : g_shell.count + 1;
  if (g_shell.row == n) {
    // The window stops once the input line is in its last row: with 10 records top goes no further
    // than 5, so row 7 shows number 11, one past the last record.
    if (g_shell.top + 7 <= g_shell.count + 1) ++g_shell.top;
  } else {
    ++g_shell.row;
  }
  g_shell_edit.row_offset = 0;
  const int drawn = pyapp_shell_redraw();
  if (on_input_row())
    shell_draw_input_row();
  else if (drawn < kShellRows)
    shell_draw_plain_input(drawn + 1);
}

// "from " + the name without ".py" + " import *". The whole name: a cut one
// would import another module or none. The line may pass the edit line's
// 255 bytes; its history row scrolls. Kept in a static: a fiber dropped
// while the script runs is never unwound, and would leak a local's block.
const char* script_line(const char* script) {
  static std::string line;
  const std::string_view name(script);  // path: the script's name
  // The last three characters go whatever they are, so "abc.py" gives "from abc import *". The
  // size test keeps the subtraction from wrapping for a name under three characters.
  line.assign("from ").append(name.substr(0, name.size() >= 3 ? name.size() - 3 : 0)).append(" import *");
  return line.c_str();
}

// Echoes the line into the history, runs it and returns to an empty input row. Menu 0 comes back
// only when pyport_exec_line has returned.
void run_line(const char* line) {
  g_cursor.on = 0;
  // Menu 1 (A<>a alone) on the screen while the line runs: the repaint
  // below shows what the video memory holds.
  fkey_replace_level(1);
  fkey_draw_bar();
  pyapp_shell_add_line(line, 1, 0);
  break_arm();
  sbar_redraw();
  host_request_repaint();
  pyport_exec_line(line);
  pyport_free_scratch(3, 0, 0);
  // The line may be g_shell_edit.text itself, so the buffer must stay whole until the history and
  // the interpreter are done with it.
  clear_edit();
  fkey_replace_level(0);
  shell_scroll_to_input();
  redraw_with_input();
}
}  // namespace

void shell_run_line() { run_line(g_shell_edit.text); }

// Runs until EXIT or QUIT and returns that key's code. Menus 0 and 1 must be set beforehand,
// because run_line switches between them.
uint32_t pyapp_shell(const char* script) {
  clear_edit();
  pyport_clear_interrupt();
  if (g_shell.count == 0) {
    pyapp_shell_add_line("Orvantis Python v1.0", 0, 0);
    pyapp_shell_add_line("Modules: math random", 0, 0);
  } else {
    pyport_start();
    pyapp_shell_add_line("* SHELL Initialized *", 0, 0);
  }
  shell_scroll_to_input();
  redraw_with_input();
  fkey_draw_bar();

  uint32_t code = 0, is_char = 0;
  if (script) {
    // The script's line runs first; the loop's first pass then does the
    // work of any key but EXE.
    run_line(script_line(script));
  } else {
    shell_draw_scroll_bar();
    is_char = key_read(&code, 0, nullptr);
  }
  for (;;) {
    // Taken before the key is handled; the key may move the cursor to another row, so the code
    // after the switch asks again.
    const bool input = on_input_row();
    if (is_char) {
      char text[16], suffix[16];
      // Characters typed while the cursor is on a history row are dropped, as are keys that yield
      // no text.
      if (input && pyapp_key_text(code, text, sizeof text, suffix, sizeof suffix) > 0) {
        insert_at_cursor(text, suffix);
        shell_draw_input_row();
      }
    } else {
      switch (code) {
        case KEY_XTHETAT:
          if (input) {
            insert_at_cursor("x", "");
            shell_draw_input_row();
          }
          break;
        case SHELL_CODE_CASE: pyapp_case_toggle(setup_shift_state()); break;
        case SHELL_CODE_CHAR:
          if (input) {
            const uint32_t chosen = catalog_char_select(2);
            if (chosen) {
              char text[3] = {};
              // A code above 0xFF is a two-byte character stored high byte first: 0xE541 becomes
              // 0xE5, 0x41. The third byte of text stays 0 as the terminator.
              if (chosen > 0xFF) {
                text[0] = static_cast<char>(chosen >> 8);
                text[1] = static_cast<char>(chosen & 0xFF);
              } else {
                text[0] = static_cast<char>(chosen);
              }
              insert_at_cursor(text, "");
            }
            // Done even when nothing was chosen, since the chooser has drawn over the shell.
            back_to_input();
          }
          break;
        case KEY_EXE:
          if (input) {
            shell_run_line();
          } else if (const ShellRecord* r = record_under_cursor()) {
            // On a history row EXE only copies the record into the edit line at its cursor,
            // keeping what was already typed; a second EXE runs it.
            insert_at_cursor(r->text ? r->text : "", "");
            shell_scroll_to_input();
            g_shell_edit.row_offset = 0;
            redraw_with_input();
          }
          break;
        // Works from any row, unlike EXE: it runs the edit line even while the cursor is in the
        // history.
        case SHELL_CODE_RUN: shell_run_line(); break;
        case KEY_AC:
        case KEY_LEFT:
        case KEY_RIGHT:
        case KEY_DEL:
          if (input) {
            // Rows are 24 pixels high, so row 3 starts at y 48.
            const int y = (static_cast<int>(g_shell.row) - 1) * 24;
            input_cursor_keys(&g_shell_edit.cursor, code, &g_shell_edit.scroll, g_shell_edit.text,
                              kShellEditCapacity, 4, y, 0, kShellColumns, 4, 0);
            shell_draw_input_row();
          } else {
            scroll_row(code);
          }
          break;
        case KEY_UP: key_up(); break;
        case KEY_DOWN: key_down(); break;
        case KEY_CATALOG:
          if (input) {
            char text[kPycatBuffer] = {}, suffix[kPycatBuffer] = {};
            // Leaving the catalog with a key other than EXE inserts nothing, but the screen still
            // has to be rebuilt.
            if (pycat_catalog(text, sizeof text, suffix, sizeof suffix, 0) == KEY_EXE) insert_at_cursor(text, suffix);
            back_to_input();
          }
          break;
        case KEY_EXIT:
        case KEY_QUIT:
          pyport_close_all();  // files a script left open
          g_cursor.on = 0;
          return code;
        default: break;
      }
    }

    if (!on_input_row()) {
      g_cursor.on = 0;
      // A sideways offset outlives only the left and right keys. For a character, code is not a
      // key code, so it must not be compared with them.
      const bool sideways = !is_char && (code == KEY_LEFT || code == KEY_RIGHT);
      if (!sideways && g_shell_edit.row_offset != 0) {
        g_shell_edit.row_offset = 0;
        pyapp_shell_redraw();  // draws the right mark of a long row under the cursor
      }
    }
    shell_draw_scroll_bar();
    fkey_draw_bar();
    code = 0;
    is_char = key_read(&code, 0, nullptr);
  }
}

// Sets up the function keys, status bar and shift state for the shell and puts them back
// afterwards. The restoring happens only when pyapp_shell returns.
uint32_t pyapp_shell_screen(const char* script) {
  fill_screen_white();
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kFamiliesOff;
  const FkeyMenu* saved_menus[2] = {};
  fkey_save_menus(0, 1, saved_menus);
  fkey_set_menu(0, &kEditingMenu);
  fkey_set_menu(1, &kRunningMenu);
  fkey_open_level(0);

  uint8_t colour1 = 0, colour2 = 0;
  // The state read here goes back through the last disp_status_state call below.
  const uint32_t status = disp_status_state(2, 0, &colour1, &colour2);
  disp_status_state(3, 3, &colour1, &colour2);
  g_kern_colour_request = 0x8010;
  const uint8_t shift = setup_shift_state();
  setup_set_shift_state(SHIFT_NONE);
  sbar_mark_dirty();

  const uint32_t result = pyapp_shell(script);

  g_fkey_family_disable = families;
  fkey_close_level();
  fkey_restore_menus(0, 1, saved_menus);
  // Worked out anew from g_kern_full_colour; the request that stood before the shell was not
  // saved.
  g_kern_colour_request = g_kern_full_colour ? 0x8010 : 0x8000;
  disp_status_state(3, status, &colour1, &colour2);
  setup_set_shift_state(shift);
  sbar_mark_dirty();
  fill_screen_white();
  sbar_clear_title(1);
  return result;
}

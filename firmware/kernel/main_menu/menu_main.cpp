// The main menu's key loop and the launches it starts.
#include "firmware/kernel/main_menu/menu_main.h"

#include <cstring>

#include "firmware/kernel/boot/kernel.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/main_menu/app_table.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "host/core/calc_ram.h"
#include "host/core/host_screen.h"
#include "host/core/host_settings.h"
#include "host/core/key_queue.h"

uint16_t g_menu_selected = 0;
uint16_t g_menu_first_row = 0;
// A shortcut key stores the old selection here before it jumps, so that the partial redraw can
// repaint both cells.
uint16_t g_menu_previous = 0;
// Polled once per pass, after the key is handled; nonzero turns that pass's draw into a full one.
uint8_t g_menu_redraw_request = 0;

uint32_t kern_addin_enabled() { return 1; }

// A zero-based index: 21 means 22 entries, the last row holding just 20 and 21.
uint16_t menu_last_index() { return kern_addin_enabled() ? 21 : 20; }

// Left and right wrap over the whole list, up and down within a column of the four-wide grid. The
// result stays within 0 to last as long as index starts there.
uint16_t menu_move(uint16_t index, uint32_t code, uint16_t last) {
  switch (code) {
    case KEY_RIGHT:
      return index >= last ? 0 : index + 1;
    case KEY_LEFT:
      return index == 0 ? last : index - 1;
    case KEY_DOWN:
      if (index + 4 <= last) return index + 4;
      // A short last row has no cell below some columns, so the move lands on the last entry: with
      // last 21, down from 18 gives 21, while down from 20 wraps to 0.
      if (index / 4 != last / 4) return last;
      return index % 4;
    case KEY_UP: {
      if (index >= 4) return index - 4;
      // Up from the first row goes to the same column of the last row, cut to the last entry: with
      // last 21, 2 gives 22 and so 21.
      uint16_t to = static_cast<uint16_t>(index % 4 + 4 * (last / 4));
      return to > last ? last : to;
    }
    default:
      return index;
  }
}

// Digits 1 to 9 give 0 to 8 and letters A to Z give 9 to 34, so the result can pass the last entry
// and the caller must check it.
int menu_shortcut_index(uint32_t c) {
  if (c >= '1' && c <= '9') return static_cast<int>(c - '1');
  if (c >= 'A' && c <= 'Z') return static_cast<int>(c - 'A') + 9;
  // The keys' own tokens, so shortcuts work without ALPHA.
  static const struct {
    uint32_t token;
    char letter;
  } kTokens[] = {{0x95, 'B'}, {0x85, 'C'}, {0x81, 'D'}, {0x82, 'E'}, {0x83, 'F'}, {0xBB, 'G'},
                 {'(', 'I'},  {')', 'J'},  {',', 'K'},  {0x0E, 'L'}, {0xA9, 'S'}, {0xB9, 'T'},
                 {0x89, 'X'}, {0x99, 'Y'}, {'0', 'Z'}};
  for (const auto& t : kTokens)
    if (t.token == c) return t.letter - 'A' + 9;
  return -1;
}

namespace {
// Returns true when the menu should leave (the application resumes).
bool start_selected() {
  // The menu's own flag and guard are undone before the launch and set again below if the menu
  // goes on; result 3 skips that and leaves.
  g_kern_menu_flag = 0;
  g_kern_guard = g_kern_saved_guard;
  uint32_t r = kern_launch_app(g_menu_selected);
  if (r == 3) {
    key_flush();
    return true;
  }
  g_kern_guard = 3;
  g_kern_menu_flag = 1;
  return false;
}

void keep_only_shift() {
  uint8_t s = setup_shift_state();
  // Keeps bit 0 alone, so a pending SHIFT survives while an ALPHA lock (132) becomes 0.
  setup_set_shift_state(s & SHIFT_SHIFT);
}
}  // namespace

void menu_main() {
  menu_fill_addin_records();
  g_menu_selected = g_kern_running.index;
  g_kern_guard = 3;
  g_kern_menu_flag = 1;
  uint16_t last = menu_last_index();
  // The running record may lie beyond the menu's entries; the selection then starts at the first.
  if (g_menu_selected > last) g_menu_selected = 0;
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  g_cursor.on = 0;
  g_menu_redraw_request = 0;
  menu_draw(1);
  for (;;) {
    g_sbar_enable = 0;
    uint32_t code = 0;
    uint32_t is_char = key_read(&code, 0, nullptr);
    bool full = false;
    if (!is_char) {
      // These two keys arrive as control codes, so they are turned into the letters of their
      // shortcuts: A is index 9, H is index 16.
      if (code == KEY_XTHETAT) {
        code = 'A';
        is_char = 1;
      } else if (code == KEY_FD) {
        code = 'H';
        is_char = 1;
      }
    }
    if (is_char) {
      if (code == 13) {
        if (start_selected()) return;
      } else {
        int index = menu_shortcut_index(code);
        // A letter past the last entry just clears the shift state; -1 matches neither branch and
        // leaves it alone.
        if (index > last) {
          setup_set_shift_state(0);
        } else if (index >= 0) {
          g_menu_previous = g_menu_selected;
          g_menu_selected = static_cast<uint16_t>(index);
          // Drawn before the launch so the new selection is on screen first.
          menu_draw(0);
          bool leave = start_selected();
          // Cleared after the launch and before the return, so both outcomes drop the shift state.
          setup_set_shift_state(0);
          if (leave) return;
        }
      }
    } else {
      switch (code) {
        case KEY_RIGHT:
        case KEY_LEFT:
        case KEY_DOWN:
        case KEY_UP:
          g_menu_selected = menu_move(g_menu_selected, code, last);
          break;
        case KEY_EXE:
          if (start_selected()) return;
          break;
        case KEY_MENU:
          // With variant 0xFFFF the MENU key does nothing; otherwise it leaves with the same flag,
          // guard and flush steps as a launch that returns 3.
          if (g_kern_running.variant != 0xFFFF) {
            g_kern_menu_flag = 0;
            g_kern_guard = g_kern_saved_guard;
            key_flush();
            return;
          }
          break;
        case KEY_SHIFT:
          keep_only_shift();
          break;
        case KEY_AC:
          if (host_exam_state.load() != 1) {
            std::memset(g_video_memory, 0xFF, kVideoMemorySize);
            full = true;
          }
          break;
        case KEY_CAPTURE:
        case KEY_CAPTURE_DO:
        // The test menu gives the screen below back in eight colours only:
        // the menu draws itself again at the same cursor and scroll.
        case KEY_TEST:
          full = true;
          break;
        default:
          break;
      }
    }
    if (g_menu_redraw_request) {
      g_menu_redraw_request = 0;
      full = true;
    }
    menu_draw(full ? 1 : 0);
  }
}

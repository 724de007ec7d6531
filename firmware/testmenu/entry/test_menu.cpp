// The test menu: eight lines over the screen that waited for a key, the
// entries behind the digits, and the screen, its status bar, cursor and
// function keys given back on EXIT.
#include "firmware/testmenu/entry/test_menu.h"

#include "bitmap/bitmap.h"
#include "firmware/kernel/boot/kernel.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/fkey_bar/fkey_keep.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/bitmap_blit.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/video_codes.h"
#include "firmware/screen/video_memory.h"
#include "firmware/system_screens/filltool/filltool.h"
#include "firmware/testmenu/entry/status_bar_keep.h"
#include "firmware/testmenu/fonts/font_tests.h"
#include "firmware/testmenu/varmgr/varmgr.h"

namespace {
constexpr uint8_t kGuardInKernel = 3;
constexpr int kMenuLastColumn = 21;

const char* const kMenuLines[8] = {
    "----- TEST MODE -----", "[1]:Valiable Manager",  "[2]:Font/Lang Check ",  "[3]:File System",
    "[4]:AddinMcsData",      "[5]:Stack/Heap Remain", "[6]:Output FLASH DATA", "       QUIT  : [EXIT]",
};

void draw_menu() {
  for (int row = 0; row < 8; ++row) {
    disp_set_cursor(0, row);
    disp_print_field(kMenuLines[row], 0, kMenuLastColumn);
  }
}

// The entry of a digit; false for keys without an action ('3', '6', others).
bool run_entry(uint32_t ch) {
  switch (ch) {
    case '1':
      test_var_manager();
      return true;
    case '2':
      test_font_lang_menu();
      return true;
    case '4':
      mm_fill_tool_run();
      return true;
    case '5':
      kern_stack_screen();
      return true;
    default:
      return false;
  }
}

void restore_work_area(const uint8_t* codes) {
  BitmapDesc d{};
  d.x = 0;
  d.y = kWorkTop;
  d.width = kScreenWidth;
  d.height = kWorkHeight;
  d.format = BITMAP_NIBBLES;
  d.data = codes;
  d.transparent = kNoTransparency;
  d.op = 1;
  disp_blit_bitmap(&d, BLIT_VIDEO);
}
}  // namespace

int32_t (*g_testmenu_stack_free)() = kern_stack_free;

void test_mode_menu() {
  // Each level keeps the work area on this stack: a hidden key pressed
  // again and again must not run the fiber into its guard page.
  if (g_testmenu_stack_free() < kTestMenuStackNeed) return;
  // Nested menus and the main menu keep their own value; restoring the
  // application's value here would let an outer screen record resume points.
  const uint8_t guard = g_kern_guard;
  g_kern_guard = kGuardInKernel;
  if (setup_shift_state() != SHIFT_NONE) setup_set_shift_state(SHIFT_NONE);

  CursorState cursor{};
  test_save_cursor(&cursor);
  TestBarKeep bar;
  test_bar_save(&bar);
  uint8_t codes[kScreenNibbleBytes];
  disp_save_rect_nibbles(codes, 0, 0, kScreenWidth - 1, kWorkHeight - 1);
  disp_cursor_off();
  // The font and message screens reset the function-key system: the state
  // this level opens over is kept whole, and a nested menu keeps its own.
  FkeyKeep keys;
  fkey_keep_save(&keys);
  fkey_push_marker();
  // A box or popup under the menu has locked the function keys; the test
  // screens' bars act all the same, and the box gets its lock back on EXIT.
  fkey_lock_reset();

  for (;;) {
    draw_menu();
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) {
      run_entry(code);
    } else if (code == KEY_EXIT || code == KEY_QUIT) {
      break;
    } else if (code == KEY_REDRAW) {
      // A shared screen that kept nothing of this one (opened over system
      // code) asks for it again: the lines leave the right-hand columns and
      // rows below them uncovered, so the screen the menu opened over comes
      // back first, as the menu first showed over it.
      restore_work_area(codes);
    }
  }

  restore_work_area(codes);
  test_bar_restore(bar);
  test_restore_cursor(&cursor);
  // Giving the kept state back is the last step of closing the level: the
  // application's menus, levels and keys come back exactly, whatever the
  // screens left and whether or not the marker is still there.
  fkey_close_level();
  fkey_keep_restore(keys);
  g_kern_guard = guard;
}

namespace {
// The hidden key sequence opens the menu's entry [4], the fill tool, with
// the kernel guarded while it runs; the guard it found is put back (the main
// menu it may run over stays modal).
void fill_tool_from_keys() {
  const uint8_t guard = g_kern_guard;
  g_kern_guard = kGuardInKernel;
  mm_fill_tool_run();
  g_kern_guard = guard;
}
}  // namespace

void test_menu_install() {
  g_key_hooks.test_mode_gate = test_mode_gate;
  g_key_hooks.test_mode_run = test_mode_menu;
  g_key_hooks.var_addin_list = fill_tool_from_keys;
}

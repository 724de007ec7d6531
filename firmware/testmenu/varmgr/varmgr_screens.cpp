// The viewer's entry, its folder screen and item screen, and what F1-F6
// open from the folder screen.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/testmenu/entry/test_menu.h"
#include "firmware/testmenu/storage/storage_checks.h"
#include "firmware/testmenu/varmgr/varmgr.h"
#include "host/core/calc_ram.h"
#include "registry/error_codes.h"
#include "registry/label_ids.h"

namespace {
// Runs the viewer as nested key loops: the folder list opens an item list, an item's value or
// bytes, or one of the screens behind the function keys, and each returns to the loop that called
// it. The entry saves the menus, cursor, shift state and disabled key families before changing
// them and puts them back at its single exit. Each list is built once, when its screen opens, and
// redrawn from that buffer on every pass.
constexpr uint16_t kFamiliesOff = 231;
constexpr uint8_t kTypeReal = 129, kTypeComplex = 130;
constexpr char kReturn = 13;
constexpr char kFolderTitle[] = "Folder     Size   val";
constexpr char kItemTitle[] = "Val        Type  Size";
constexpr char kAddressPrompt[] = "Input Global Address";

// F1-F6 deliver the codes 1-6.
enum BarCode : uint32_t { BAR_LETTERS = 1, BAR_FREE, BAR_SETUP, BAR_BYTES, BAR_LINES, BAR_STORAGE };
constexpr FkeyMenu kBar = {{{LABEL_A_Z, FKEY_CTRL, BAR_LETTERS},
                            {LABEL_FREE, FKEY_CTRL, BAR_FREE},
                            {LABEL_SETUP, FKEY_CTRL, BAR_SETUP},
                            {LABEL_BYTE, FKEY_CTRL, BAR_BYTES},
                            {LABEL_DUMP, FKEY_CTRL, BAR_LINES},
                            {LABEL_SMEM, FKEY_CTRL, BAR_STORAGE}}};

// The name at the start of a list line: 8 bytes, trailing blanks cut.
void line_name(const char* line, char* name) {
  std::memcpy(name, line, 8);
  name[8] = 0;
  for (int i = 7; i >= 0 && name[i] == ' '; --i) name[i] = 0;
}

void show_value(const uint8_t* data, uint32_t size, uint8_t type) {
  CalcValue value{};
  // Bounded by both sizes: a short item leaves the rest of the value zero, a long one is cut.
  std::memcpy(value.b, data, size < sizeof value.b ? size : sizeof value.b);
  // Only the first 12 bytes count for this type; the copy above may have brought in more.
  if (type == kTypeReal) std::memset(value.b + 12, 0, 12);
  char text[kFmtTextSize] = {};
  fmt_value_default(&value, text);
  // Shows only the part before the first return, unlike the letter screen, which prints the second
  // part too.
  if (const char* cr = str_find_char(text, kReturn)) text[cr - text] = 0;
  if (text[0]) {
    disp_clear_work_area(7);
    const size_t length = static_cast<size_t>(str_length(text));
    // A text of 50 characters fills rows 0 to 2, since 42 is below 50 and 63 is not. At most 8
    // rows, 168 characters, are shown.
    for (int row = 0; row < 8 && static_cast<size_t>(row) * kTestLineBytes < length; ++row) {
      char piece[kTestLineBytes + 1] = {};
      std::memcpy(piece, text + row * kTestLineBytes, kTestLineBytes);
      disp_set_cursor(0, row);
      disp_print_line(piece);
    }
  }
  // Reached for an empty text as well; the list then stays on the screen until EXIT.
  test_wait_exit();
}

void show_item(const char* folder, const char* line) {
  char name[9];
  line_name(line, name);
  MmItemInfo info;
  if (mm_find_item(folder, name, &info) != MM_OK) {
    err_report(ERR_MEMORY);
    return;
  }
  if (info.type == kTypeReal || info.type == kTypeComplex) {
    show_value(mm_area() + info.data, info.size, info.type);
    return;
  }
  // The item's offset within main memory is moved to its place in the calculator RAM. The limit is
  // the item's size, so the dump ends with the item and its labels count from the item's first
  // byte.
  test_line_dump({g_calc_ram, kCalcRamSize, kMainMemoryOffset + int64_t{info.data}, info.size});
}

void item_screen(const char* folder) {
  char lines[kTestItemLines * kTestLineBytes];
  if (test_item_lines(folder, lines) != 0) return;
  // Not undone when this screen returns; test_var_manager puts the state from its entry back at
  // the end.
  if (setup_shift_state() != SHIFT_ALPHA_LOCK) setup_set_shift_state(SHIFT_ALPHA_LOCK);
  const int count = test_list_count(lines);
  TestListPos pos{0, 0};
  for (;;) {
    const char* line = test_list_screen(lines, pos.top, pos.cursor, kItemTitle);
    // Null means an empty list, for which the EXIT wait has already taken place.
    if (!line) return;
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) continue;
    if (test_leave_key(code)) return;
    if (code == KEY_EXE) show_item(folder, line);
    // After EXE this changes nothing, as it acts only on UP and DOWN, so the cursor stays on the
    // item just shown.
    test_list_move(&pos, count, code);
  }
}

void folder_screen() {
  // Takes 148 * 21 = 3108 bytes of stack and is still held while item_screen adds 101 * 21 = 2121
  // of its own, which counts towards kTestVarStackNeed.
  char lines[kTestFolderLines * kTestLineBytes];
  test_folder_lines(lines);
  const int count = test_list_count(lines);
  TestListPos pos{0, 0};
  for (;;) {
    const char* line = test_list_screen(lines, pos.top, pos.cursor, kFolderTitle);
    if (!line) return;
    fkey_draw_bar();
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) continue;
    if (test_leave_key(code)) return;
    switch (code) {
      case KEY_EXE: {
        char folder[9];
        line_name(line, folder);
        item_screen(folder);
        break;
      }
      case BAR_LETTERS:
        test_letter_screen();
        break;
      case BAR_FREE:
        test_free_size_popup();
        break;
      case BAR_SETUP:
        test_byte_dump({g_setup_record, kSetupSize, 0, kSetupSize});
        break;
      case BAR_BYTES:
        // A cancelled input gives 0, which is a valid offset, so the dump then opens at the start
        // of the calculator RAM.
        test_byte_dump(test_ram_dump(test_input_value(kAddressPrompt, 1)));
        break;
      case BAR_LINES:
        test_line_dump(test_ram_dump(test_input_value(kAddressPrompt, 1)));
        break;
      case BAR_STORAGE:
        test_storage_checks();
        break;
      default:
        test_list_move(&pos, count, code);
        break;
    }
  }
}
}  // namespace

int test_var_manager() {
  const FkeyMenu* menus[FKEY_APP_LAST + 1];
  fkey_save_menus(FKEY_APP_FIRST, FKEY_APP_LAST, menus);
  CursorState cursor{};
  test_save_cursor(&cursor);
  const uint8_t shift = setup_shift_state();
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kFamiliesOff;
  fkey_set_menu(0, &kBar);
  fkey_open_level(0);

  // Tested after the setup, so that the error path runs through the same restoring steps as the
  // normal one.
  if (g_testmenu_stack_free() <= kTestVarStackNeed)
    err_report(ERR_MEMORY);
  else
    folder_screen();

  // The level opened above is closed while the viewer's own menu is still set; the saved menus go
  // back last.
  fkey_close_level();
  if (setup_shift_state() != shift) setup_set_shift_state(shift);
  g_fkey_family_disable = families;
  test_restore_cursor(&cursor);
  fkey_restore_menus(FKEY_APP_FIRST, FKEY_APP_LAST, menus);
  return 0;
}

// The entry screen: the stored system and the choice of 2 to 6 unknowns.
#include <cstdio>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/equation/editor/eq_editor.h"
#include "firmware/equation/equation.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/system_screens/setupscreen/setup_screen.h"
#include "registry/error_codes.h"
#include "registry/label_ids.h"
#include "registry/message_ids.h"

namespace {
constexpr uint16_t kFamiliesOff = 231;
constexpr uint32_t kFirstCount = 2, kCounts = 5;
constexpr int kRightEdge = 377, kInk = 0, kPaper = 7;
constexpr uint32_t kItemEntry = 20;

FkeyMenu entry_menu() {
  FkeyMenu m{};
  // Entry i returns code i + 1, so the five keys give 1 to 5 for the counts 2 to 6. This needs
  // LABEL_2 and the four labels after it to be numbered consecutively; the last entry stays zero.
  for (uint32_t i = 0; i < kCounts; ++i) m.entry[i] = {static_cast<int16_t>(LABEL_2 + i), FKEY_CTRL, i + 1};
  return m;
}

void print_message(int32_t number, int y) {
  MsgText t;
  if (msg_get(number, &t)) msg_draw_text_clipped(0, y, kRightEdge, &t, 0, kInk, -1);
}

// The screen; the stored count (rows of "SIMLCOEF"), 0 when there is none.
uint32_t draw_entry() {
  disp_clear_work_area(kPaper);
  print_message(MSG_SIMULTANEOUS, 0);
  uint32_t rows = 0, columns = 0;
  if (var_mat_dims(kMatSimlCoef, &rows, &columns, 1) != 0) {
    // The return value doubles as the "nothing stored" signal, which keeps EXE from opening a
    // system that does not exist.
    rows = 0;
    print_message(MSG_NO_DATA_IN_MEMORY, 24);
    print_message(MSG_NO_DATA_BLANK, 48);
  } else {
    print_message(MSG_DATA_EXISTS_IN_MEMORY, 24);
    print_message(MSG_DATA_BLANK, 48);
    print_message(MSG_UNKNOWNS, 72);
    char count[16];
    std::snprintf(count, sizeof count, ":%u", rows);
    disp_set_cursor(18, 3);
    disp_print_black_at_cursor(count);
  }
  print_message(MSG_BLANK_191, 120);
  print_message(MSG_NUMBER_OF_UNKNOWNS, 144);
  fkey_draw_bar();
  return rows;
}

// The bytes that deleting the item would give back, its data plus kItemEntry; a missing item
// counts as 0.
uint32_t item_room(uint8_t code) {
  char name[9] = {};
  uint32_t size = 0;
  if (var_find_by_kind(kVarKindMatrix, var_mat_item_name(code, name), &size) != 0) return 0;
  return size + kItemEntry;
}
}  // namespace

int eq_start_system(uint32_t n) {
  uint32_t free_bytes = 0;
  if (var_memory_usage(nullptr, nullptr, &free_bytes) != 0) return ERR_MEMORY;
  // The check must come before eq_create_coefficients, which deletes the old items first; a
  // refusal here leaves them untouched. For n = 2 the need is (3 * 2 * 3 + 9) * 4 = 108 bytes.
  free_bytes += item_room(kMatSimlCoef) + item_room(kMatSimlResult);
  if (free_bytes < eq_room_needed(n)) return ERR_MEMORY;
  return eq_create_coefficients(n);
}

void eq_simul_entry() {
  // eq_simul_edit overwrites this setup byte according to the input mode, so the caller's setting
  // is kept here and put back on leaving.
  const uint8_t exact_results = g_setup_record[SETUP_EXACT_RESULTS];
  const FkeyMenu* saved[FKEY_APP_LAST + 1];
  fkey_save_menus(FKEY_APP_FIRST, FKEY_APP_LAST, saved);
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kFamiliesOff;
  static const FkeyMenu menu = entry_menu();  // the bar keeps a pointer to it
  fkey_set_menu(0, &menu);
  fkey_open_level(0);
  for (;;) {
    const uint32_t stored = draw_entry();
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) continue;
    uint32_t n = 0;
    if (code >= 1 && code <= kCounts) {
      n = code - 1 + kFirstCount;
      // Choosing the count already stored opens the existing coefficients; a different count
      // replaces them with a new system of zeros.
      if (n != stored) {
        if (const int failed = eq_start_system(n)) {
          err_report(static_cast<uint32_t>(failed));
          continue;
        }
      }
    } else if (code == KEY_EXE && stored) {
      n = stored;
    } else if (code == KEY_SETUP) {
      app_setup_screen("@EQUA", nullptr);
      continue;
    } else if (code == KEY_EXIT || code == KEY_QUIT) {
      break;
    } else {
      continue;
    }
    const uint32_t left = eq_simul_edit(n);
    // The editor puts its own menu in slot 0, so this one is set again before the bar is next
    // drawn.
    fkey_set_menu(0, &menu);
    // After any other result the loop draws the screen again and rereads the stored count, so a
    // system deleted in the editor shows as no data.
    if (left == KEY_QUIT) break;
  }
  fkey_close_level();
  fkey_restore_menus(FKEY_APP_FIRST, FKEY_APP_LAST, saved);
  // The editor leaves its own value in this mask, so the copy taken on entry is what restores it.
  g_fkey_family_disable = families;
  g_setup_record[SETUP_EXACT_RESULTS] = exact_results;
}

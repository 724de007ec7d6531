// What an option key does to the SETUP record: plain codes store the value
// of the option table; the others ask for a number, a colour or a picture,
// or move two bytes together.
#include <cstring>

#include "firmware/browser/browse.h"
#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/exam/exam.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/picture/pict.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "firmware/system_screens/setupscreen/setup_graphing.h"
#include "firmware/system_screens/setupscreen/setup_items.h"
#include "firmware/system_screens/setupscreen/setup_screen.h"
#include "host/core/host_settings.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr uint8_t kDualFlag = 0x40;  // flag bit of graph functions 1-20 that a dual screen uses
constexpr int kExamActive = 1;
constexpr uint32_t kStoreNoRoom = 48;

void clear_dual_flags() {
  for (int n = 1; n <= 20; ++n) graph_func_change_flags(n, 0, kDualFlag);
}

// Asks for a number and stores it; a cancelled prompt changes nothing.
void ask_number(uint8_t item, int32_t line1, int32_t prompt, int minimum, int maximum) {
  int n = setup_number_prompt(line1, MSG_BLANK_439, prompt, minimum, maximum);
  if (n >= 0) g_setup_record[item] = static_cast<uint8_t>(n);
}

void ask_digits(uint8_t item, uint8_t kind, int32_t prompt) {
  int n = setup_number_prompt(MSG_SELECT_NUMBER, MSG_BLANK_439, prompt, 0, 9);
  if (n >= 0) g_setup_record[item] = static_cast<uint8_t>((g_setup_record[item] & 0x80) | kind | n);
}

// The background picture: chosen in the browser, stored as "BACKGROU".
// 1 when a path was stored.
int choose_background(uint8_t item, uint8_t option) {
  if (host_exam_state == kExamActive) {
    popup_stack_guard(0);  // the examination-mode popup
    return 0;
  }
  StorageUnit path[kStoragePathLimit + 1] = {};
  uint32_t key = pict_choose_file(option == SETUP_OPT_PICT ? KEY_PICT_OPEN_PICT : 0, path);
  if (key != BROWSE_OPEN && key != KEY_EXE) return 0;
  int code = var_store_background(path);
  if (code != 0) {
    err_report(code == static_cast<int>(kStoreNoRoom) ? ERR_MEMORY : ERR_INVALID_FILE_NAME);
    return 0;
  }
  pict_ask_load_view_window(path);
  int n = option == SETUP_OPT_PICT ? pict_list_index(path) : 0;
  g_setup_record[item] = static_cast<uint8_t>(n >= 1 && n <= 20 ? n : 21);
  return 1;
}
}  // namespace

int setup_apply_option(uint8_t item, uint8_t option) {
  uint8_t before[kSetupSize];
  std::memcpy(before, g_setup_record, kSetupSize);
  uint8_t* s = g_setup_record;
  int stored = 0;
  switch (option) {
    case SETUP_OPT_DUAL_GG: s[item] = 0; break;
    case SETUP_OPT_DUAL_GT: clear_dual_flags(); s[item] = 1; break;
    case SETUP_OPT_DUAL_TG: clear_dual_flags(); s[item] = 2; break;
    case SETUP_OPT_DUAL_OFF:
    case SETUP_OPT_DUAL_OFF2:
      clear_dual_flags();
      s[item] = 3;
      s[SETUP_TABLE_DUAL] = 1;
      break;
    case SETUP_OPT_TABLE_DUAL_OFF:
      clear_dual_flags();
      s[SETUP_DUAL_SCREEN] = 3;
      s[item] = 1;
      break;
    case SETUP_OPT_ANSWER_REAL:
    case SETUP_OPT_COMPLEX_REAL:
      s[SETUP_ANSWER_TYPE] = 0, s[SETUP_COMPLEX] = 0;
      break;
    case SETUP_OPT_ANSWER_COMPLEX:
    case SETUP_OPT_COMPLEX_ABI:
      s[SETUP_ANSWER_TYPE] = 1, s[SETUP_COMPLEX] = 1;
      break;
    case SETUP_OPT_COMPLEX_POLAR:
      s[SETUP_ANSWER_TYPE] = 1, s[SETUP_COMPLEX] = 2;
      break;
    case SETUP_OPT_FIX: ask_digits(item, 0x20, MSG_FIX_PROMPT); break;
    case SETUP_OPT_SCI: ask_digits(item, 0x30, MSG_SCI_PROMPT); break;
    case SETUP_OPT_NORM:
      // Norm1 goes to Norm2; Norm2, Fix and Sci go to Norm1.
      s[item] = static_cast<uint8_t>((s[item] & 0x80) | ((s[item] & 0x70) == 0 ? 0x10 : 0));
      break;
    case SETUP_OPT_ENG: s[item] ^= 0x80; break;
    case SETUP_OPT_RESID_LIST:
    case SETUP_OPT_VARIABLE_LIST:
      ask_number(item, MSG_SELECT_LIST_NO, MSG_LIST_PROMPT, 1, 26);
      break;
    case SETUP_OPT_LIST_FILE: ask_number(item, MSG_SELECT_FILE, MSG_FILE_PROMPT, 1, 6); break;
    case SETUP_OPT_COLOUR: {
      uint8_t c = popup_colour_pick(s[item] <= 7 ? s[item] : 0);
      if (c <= 7) s[item] = c;
      break;
    }
    case SETUP_OPT_PICT:
    case SETUP_OPT_OPEN: stored = choose_background(item, option); break;
    default:
      if (option < kSetupOptionCount && kSetupOptionValues[option] != 255) s[item] = kSetupOptionValues[option];
  }
  return stored || std::memcmp(before, g_setup_record, kSetupSize) != 0;
}

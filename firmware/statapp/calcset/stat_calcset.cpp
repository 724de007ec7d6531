// The calculation settings screen: five rows of list numbers, UP and DOWN
// between them, LIST asks for a number, 1 sets a frequency to the constant 1.
#include "firmware/statapp/calcset/stat_calcset.h"

#include <cstring>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_memory.h"
#include "firmware/statapp/form/stat_form.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "registry/label_ids.h"
#include "registry/message_ids.h"

namespace {
constexpr uint32_t kCodeList = 7, kCodeOne = 10;
constexpr uint16_t kFamiliesOff = 231;
constexpr int kBlack = 0, kLabelRight = 359, kValueX = 216, kRightEdge = 377;

const FkeyMenu kListMenu = {{{LABEL_LIST_178, FKEY_CTRL, kCodeList}, {}, {}, {}, {}, {}}};
const FkeyMenu kFreqMenu = {{{LABEL_1, FKEY_CTRL, kCodeOne}, {LABEL_LIST_178, FKEY_CTRL, kCodeList}, {}, {}, {}, {}}};

// The two frequency rows: row 2 closes the one-variable pair, row 5 the two-variable three.
bool is_freq(int row) { return row == 2 || row == 5; }
// Rows count from 1 and word 0 is the head word, so row r sits at bytes 2r and 2r + 1, low byte
// first: row 5 is bytes 10 and 11, the end of the 12-byte record.
uint16_t field(const uint8_t* record, int row) {
  return static_cast<uint16_t>(record[2 * row] | record[2 * row + 1] << 8);
}
void set_field(uint8_t* record, int row, uint16_t v) {
  record[2 * row] = static_cast<uint8_t>(v);
  record[2 * row + 1] = static_cast<uint8_t>(v >> 8);
}
}  // namespace

int stat_ask_list_number(int* out) { return stat_list_popup(MSG_LIST_PROMPT, 26, out); }

void stat_calc_settings_draw(const uint8_t* record, int row) {
  disp_fill_rows(1, 0xFFFF);
  for (int r = 1; r <= kCalcSettingsRows; ++r) {
    const int y = 24 * (r - 1);
    const int band = r == row ? kBlack : -1;
    MsgText text;
    if (!msg_get(MSG_CALC_SETTINGS_LABELS + r - 1, &text)) text = {0, ""};
    msg_draw_text_clipped(0, y, kLabelRight, &text, 0, kBlack, band);
    const uint16_t v = field(record, r);
    // A frequency of 0 stands for the constant 1 and is drawn as a plain "1"; any other row or
    // value is drawn as the list word with its number.
    if (is_freq(r) && v == 0) {
      text = {0, "1"};
    } else {
      if (!msg_get(MSG_LIST_WORD, &text)) text = {0, ""};
      msg_text_append_number(v, &text);
    }
    msg_draw_text_clipped(kValueX, y, kRightEdge, &text, 0, kBlack, band);
  }
  // Level 0 offers LIST alone; the frequency rows need menu 1, which adds the key for the constant
  // 1.
  if (is_freq(row)) fkey_push_menu(1);
}

int stat_calc_settings_screen(uint8_t* record) {
  // Menus 0 and 1 and the family word are shared with the caller, so they are saved here and put
  // back after the loop.
  const FkeyMenu* saved[2];
  fkey_save_menus(0, 1, saved);
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kFamiliesOff;
  fkey_set_menu(0, &kListMenu);
  fkey_set_menu(1, &kFreqMenu);
  fkey_open_level(0);

  // result stays 1 while editing goes on; EXE, EXIT and QUIT set it to 0 or below, which ends the
  // loop.
  int row = 1, result = 1;
  while (result > 0) {
    // Writing at the top of the pass stores the previous key's change. The leaving keys change no
    // field, so nothing is pending when the loop ends.
    var_ccnd_write(record);  // a failed write goes unreported: the screen keeps its copy
    fkey_show_level_base();
    stat_calc_settings_draw(record, row);
    fkey_draw_bar();
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) continue;  // characters mean nothing here
    // A cancelled popup returns nonzero, so n is dropped and the field keeps its old number.
    int n = 0;
    if (code == KEY_UP && row > 1)
      --row;
    else if (code == KEY_DOWN && row < kCalcSettingsRows)
      ++row;
    else if (code == kCodeList && stat_ask_list_number(&n) == 0)
      set_field(record, row, static_cast<uint16_t>(n));
    else if (code == kCodeOne && is_freq(row))
      set_field(record, row, 0);
    else if (code == KEY_EXE)
      result = 0;
    else if (code == KEY_EXIT)
      result = -2;
    else if (code == KEY_QUIT)
      result = -1;
  }

  fkey_close_level();
  fkey_restore_menus(0, 1, saved);
  g_fkey_family_disable = families;
  return result;
}

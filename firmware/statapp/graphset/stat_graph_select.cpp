// The SELECT screen: three rows "StatGraph n :Draw On/Off", On and Off on
// F1 and F2, DRAW on F6.
#include "firmware/statapp/graphset/stat_graph_select.h"

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_memory.h"
#include "firmware/statapp/graphset/graph_types.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "registry/label_ids.h"
#include "registry/message_ids.h"

namespace {

// Shows the three graphs with their draw state and switches them by key. The draw flags are edited
// directly in the caller's records, with no working copy, and each switch is followed by a write
// to storage. The loop redraws after every key and runs while the result is positive. The
// function-key menu and the family mask are shared state, so they are saved before the screen sets
// its own and put back after its level is closed.
constexpr uint32_t kCodeOn = 1, kCodeOff = 2, kCodeDraw = 3;
constexpr uint16_t kFamiliesOff = 231;
constexpr int kBlack = 0, kDrawX = 216, kRightEdge = 377, kRowHeight = 24;

const FkeyMenu kSelectMenu = {
    {{LABEL_ON, FKEY_CTRL, kCodeOn}, {LABEL_OFF, FKEY_CTRL, kCodeOff}, {}, {}, {}, {LABEL_DRAW, FKEY_CTRL, kCodeDraw}}};

MsgText message(int32_t n) {
  MsgText text;
  if (!msg_get(n, &text)) text = {0, ""};
  return text;
}

// Rows 4 to 7 stay white from the fill.
void draw_rows(const uint8_t* records, int current) {
  disp_fill_rows(1, 0xFFFF);
  for (int n = 1; n <= kStatGraphCount; ++n) {
    const int y = kRowHeight * (n - 1);
    const int band = n == current ? kBlack : -1;
    MsgText text = message(MSG_STATGRAPH);
    msg_text_append_number(static_cast<uint32_t>(n), &text);
    msg_draw_text_clipped(0, y, kDrawX, &text, 0, kBlack, band);
    text = message(MSG_DRAW);
    // Only a flag of exactly 1 shows as On; other stored values show as Off.
    const MsgText state = message(stat_graph_draw_flag(records, n) == 1 ? MSG_DRAW_ON : MSG_DRAW_OFF);
    msg_text_cat(&text, &state);
    msg_draw_text_clipped(kDrawX, y, kRightEdge, &text, 0, kBlack, band);
  }
}
}  // namespace

uint16_t stat_graph_draw_flag(const uint8_t* records, int n) {
  // The flag is the first word of the graph's block: for graph 3 it lies in bytes 42 and 43. The
  // number is not checked, so n must be 1 to 3.
  return stat_word(records + kStatGraphBlockSize * n, kBlockDraw);
}

void stat_graph_set_draw_flag(uint8_t* records, int n, uint16_t on) {
  stat_set_word(records + kStatGraphBlockSize * n, kBlockDraw, on);
}

int stat_graph_select_screen(uint8_t* records) {
  const FkeyMenu* saved[1];
  // Menu 0 is the only one this screen replaces, so one saved pointer is enough.
  fkey_save_menus(0, 0, saved);
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kFamiliesOff;
  fkey_set_menu(0, &kSelectMenu);
  fkey_open_level(0);

  int row = 1, result = 1;
  while (result > 0) {
    fkey_show_level_base();
    draw_rows(records, row);
    fkey_draw_bar();
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) continue;  // characters mean nothing here
    // The row tests here and below keep row between 1 and 3, which the flag functions rely on.
    if (code == KEY_UP && row > 1) {
      --row;
    } else if (code == KEY_DOWN && row < kStatGraphCount) {
      ++row;
    } else if (code == kCodeOn || code == kCodeOff) {
      stat_graph_set_draw_flag(records, row, code == kCodeOn ? 1 : 0);
      // The records are changed before the write, so after an error the new state stays in memory
      // and on screen, and the next switch writes it again.
      if (const int err = var_gcnd_write(records, nullptr)) err_report(static_cast<uint32_t>(err));
    } else if (code == kCodeDraw || code == KEY_EXE) {
      // This only ends the loop with -10; the drawing is left to the caller.
      result = kStatGraphDraw;
    } else if (code == KEY_EXIT) {
      result = -2;
    } else if (code == KEY_QUIT) {
      result = -1;
    }
  }

  fkey_close_level();
  // The same range as in the save, done after the level is closed so that the old menu is back
  // before the caller goes on.
  fkey_restore_menus(0, 0, saved);
  g_fkey_family_disable = families;
  return result;
}

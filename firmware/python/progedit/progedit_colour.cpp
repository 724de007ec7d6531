// The editor's colour commands: a panel choosing between the colour list
// and the paint list, and the token each list's answer puts.
#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/python/progedit/progedit.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "registry/message_ids.h"

namespace {
constexpr int kPanelSize = 3;

// "ColorNormal" and "ColorLighter".
constexpr uint32_t kPaintTokens[2] = {0xF97A, 0xF974};

// A two-line list inside the panel: 0 or 1 chosen, -1 left.
int pick_paint() {
  int item = 0;
  for (;;) {
    popup_clear_text_area(kPanelSize);
    popup_print_at(kPanelSize, "1:ColorNormal", 1, 1, item == 0 ? 1 : 0, 0, 7);
    popup_print_at(kPanelSize, "2:ColorLighter", 1, 2, item == 1 ? 1 : 0, 0, 7);
    uint32_t code = 0;
    bool typed = key_read(&code, 0, nullptr) != 0;
    if (typed && (code == '1' || code == '2')) return static_cast<int>(code - '1');
    // Other typed characters are ignored and the list is drawn again.
    if (typed) continue;
    if (code == KEY_UP || code == KEY_DOWN) item ^= 1;
    if (code == KEY_EXE) return item;
    if (code == KEY_EXIT || code == KEY_QUIT || code == KEY_AC) return -1;
  }
}
}  // namespace

// An answer without a token, 255 among them, gives 0, so a caller can pass a list's answer
// straight on even when no colour was picked.
uint32_t pedit_colour_token(int answer) {
  switch (answer) {
    case 0: return 0xF99B;
    case 1: return 0x7F35;
    case 2: return 0x7F36;
    case 3: return 0xF99E;
    case 4: return 0x7F34;
    case 5: return 0xF99D;
    case 6: return 0xF99F;
    case 7: return 0xF99C;
    case 253: return 0xF973;
    case 254: return 0xF97D;
    default: return 0;
  }
}

void pedit_draw_colour_choice(int item) {
  popup_clear_text_area(kPanelSize);
  // The chosen line's number is inverted.
  popup_print_at(kPanelSize, "1:", 1, 1, item == 1 ? 1 : 0, 0, 7);
  msg_print_popup(kPanelSize, 3, 1, MSG_COLOUR_COMMAND);
  popup_print_at(kPanelSize, "2:", 1, 2, item == 2 ? 1 : 0, 0, 7);
  msg_print_popup(kPanelSize, 3, 2, MSG_PAINT_COMMAND);
}

int pedit_colour_command(uint32_t* token) {
  *token = 0;
  // Without the popup nothing can be chosen; the token is already 0.
  if (!popup_open(kPanelSize)) return 1;
  // The item is the marked line, 1 or 2; the answer stays 1 unless a list below delivers a choice.
  int item = 1, answer = 1;
  for (bool done = false; !done;) {
    pedit_draw_colour_choice(item);
    uint32_t code = 0;
    bool typed = key_read(&code, 0, nullptr) != 0;
    int open = 0;
    // Typing 1 or 2 opens that list at once, while EXE opens the marked one. With two lines, 3 -
    // item swaps 1 and 2.
    if (typed && (code == '1' || code == '2')) open = static_cast<int>(code - '0');
    else if (!typed && (code == KEY_UP || code == KEY_DOWN)) item = 3 - item;
    else if (!typed && code == KEY_EXE) open = item;
    else if (!typed && (code == KEY_EXIT || code == KEY_AC || code == KEY_QUIT)) done = true;
    // Leaving either list without a choice keeps done false, so the panel is drawn again with the
    // same line marked. Only a chosen colour or paint, or EXIT, AC or QUIT in the panel itself,
    // ends the loop.
    if (open == 1) {
      uint8_t c = popup_colour_pick_auto(0, 0);
      if (c != 255) *token = pedit_colour_token(c), answer = 5, done = true;
    } else if (open == 2) {
      int p = pick_paint();
      // The index follows the order of the lines: the second line gives 1 and with it 0xF974.
      if (p >= 0) *token = kPaintTokens[p], answer = 3, done = true;
    }
  }
  popup_close();
  return answer;
}

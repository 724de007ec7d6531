// The value popup of the graph screens: a step or a letter's value.
#include <cstring>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/input/input.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "registry/key_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr int kSize = 3;  // frame (27, 33)-(357, 129)
constexpr int kNoPopupCode = 369;
constexpr int kFieldColumn = 2, kFieldRow = 4;
constexpr int kRealField = 2;  // the field mode of a real value
}  // namespace

int gscr_input_value_popup(uint8_t* value, int code, char letter, unsigned start_key) {
  if (code == kNoPopupCode || !value) return INPUT_EXIT;
  popup_open(kSize);
  msg_print_popup(kSize, 1, 1, MSG_ENTER_VALUE);
  // Without a start key the field starts empty, as after AC.
  unsigned key = start_key ? start_key : static_cast<unsigned>(KEY_AC);
  uint8_t entered[24] = {};
  int r;
  if (!letter) {
    MsgText step;
    msg_get(MSG_STEP, &step);
    std::memcpy(entered, value, 12);
    const int column = input_draw_prompt(&step, kFieldColumn, kFieldRow * 24 - 24);
    r = input_edit_real_at(start_key ? 1 : 0, &key, column, kFieldRow, nullptr, entered);
  } else {
    char prompt[8] = "   A:";
    prompt[3] = letter;
    static char line[256];
    std::memset(line, 0, sizeof line);
    r = input_edit_expression(prompt, &key, line, start_key ? 1 : 0, kFieldColumn, kFieldRow * 24 - 24, entered,
                              kRealField, nullptr, 0);
  }
  popup_close();
  // Only an input ended with EXE gives a value.
  if (r == INPUT_ACCEPTED) std::memcpy(value, entered, letter ? 24 : 12);
  return r;
}

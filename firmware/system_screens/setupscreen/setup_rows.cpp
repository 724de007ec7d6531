// The seven rows of the SETUP screen: name, ":", value, the selected row
// reversed and arrows where items lie above or below.
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/system_screens/setupscreen/setup_items.h"
#include "firmware/system_screens/setupscreen/setup_screen.h"

namespace {
// The value field is columns 14-20; the arrows stand beside it in column 21
// so that a value of seven cells stays whole.
constexpr int kNameRight = 215, kColonX = 198, kValueX = 234, kValueRight = 359, kArrowX = 360;
constexpr int kRowHeight = 24, kScreenRight = 383;
constexpr int kBlackIndex = 0, kWhiteIndex = 7;
constexpr char kArrowUp[] = "\xE6\x92", kArrowDown[] = "\xE6\x93";

void draw_row(uint8_t item, int y) {
  const SetupItemDef* d = setup_item_def(item);
  if (!d) return;
  MsgText t;
  if (msg_get(d->name, &t)) msg_draw_text_clipped(0, y, kNameRight, &t, 0, kBlackIndex, -1);
  disp_print_xy(kColonX, y, ":", 0, -1, 0x0000, kWhite, 1);
  // A background of None means nothing: its stored path goes.
  if (item == SETUP_BACKGROUND && g_setup_record[item] == 0) var_delete(kVarKindText, "BACKGROU");
  int code_page = 0;
  setup_value_text(item, t.text, &code_page);
  t.code_page = static_cast<uint16_t>(code_page);
  if (item == SETUP_BACKGROUND && g_setup_record[item] == 21)
    msg_draw_text_medium(&t, kValueX, y + 4, 0, kBlackIndex, kWhiteIndex);
  else
    msg_draw_text_clipped(kValueX, y, kValueRight, &t, 0, kBlackIndex, -1);
}
}  // namespace

void setup_draw_rows(const SetupByte* items, int count, int first, int selected) {
  disp_clear_work_area(kWhiteIndex);
  for (int r = 0; r < kSetupRowCount && first + r < count; ++r) {
    int y = r * kRowHeight;
    draw_row(items[first + r], y);
  }
  if (first > 0) disp_print_xy(kArrowX, 0, kArrowUp, 0, -1, 0x0000, kWhite, 1);
  if (first + kSetupRowCount < count)
    disp_print_xy(kArrowX, (kSetupRowCount - 1) * kRowHeight, kArrowDown, 0, -1, 0x0000, kWhite, 1);
  if (selected >= first && selected < first + kSetupRowCount && selected < count) {
    int y = (selected - first) * kRowHeight;
    disp_invert_rect(0, y, kScreenRight, y + kRowHeight - 1);
  }
}

// "Histogram Setting": the popup that shows the classes' Start and Width
// before a histogram is drawn and lets the user change them.
#include "firmware/format/fields/fmt_fields.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/statgraph/autowin/sgraph_autowin.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "registry/message_ids.h"

namespace {
constexpr int kPopupSize = 5;  // frame (27, 9)-(357, 153)
constexpr int kLabelX = 36, kClipX = 341;
constexpr int kRowY[3] = {0, 72, 96};
// The value field: ":" at text column 7 and the value in the 11 characters
// after it, up to column 19, which it does not reach: column 19 would end
// at x 360, over the frame's right edge (357).
constexpr int kValueColumn = 7, kValueChars = 11;
constexpr int kEditLeft = -2, kRefused = 28;
constexpr int kCellWidth = 18, kCellHeight = 24;
constexpr uint16_t kBlack = 0x0000, kWhite = 0xFFFF;

// The frame and the fixed rows. An edit clears its line up to text column
// 21, through the frame's right edge: they are drawn again when it ends.
void draw_frame() {
  const PopupSize& size = kPopupSizes[kPopupSize];
  kglue_popup_frame(kPopupLeft, size.top, kPopupRight, size.bottom);
  msg_print_popup(kPopupSize, 1, 1, MSG_HISTOGRAM_SETTING);
  msg_print_popup(kPopupSize, 1, 2, MSG_BLANK_240);
  msg_print_popup(kPopupSize, 1, 5, MSG_DRAW_EXE);
}
}  // namespace

void sgraph_hist_setting_rows(int selected, const BcdReal& start, const BcdReal& width) {
  for (int row = 1; row <= 2; ++row) {
    MsgText label{};
    msg_get(row == 1 ? MSG_START : MSG_WIDTH, &label);
    const bool reverse = row == selected;
    char value[kFmtTextSize] = {};
    sgraph_format_value(row == 1 ? start : width, value, sizeof value);
    // Padded and ended by characters: a ten-power suffix takes 8 bytes for
    // its 4 characters.
    char text[1 + kFmtTextSize] = ":";
    fmt_pad_right(text + 1, value, kValueChars);
    const uint16_t fg = reverse ? kWhite : kBlack, bg = reverse ? kBlack : kWhite;
    {
      MsgCodePageFont font(label.code_page);
      disp_print_xy(kLabelX, kRowY[row], label.text, 0, kClipX, fg, bg, 1);
    }
    disp_print_xy(kCellWidth * kValueColumn, kCellHeight * (row + 2), text, 0, -1, fg, bg, 1);
  }
}

int sgraph_hist_setting_edit(BcdReal* start, int first_key, uint32_t key, int row, BcdReal* width) {
  // The popup's values change only when both are stored: a refused value
  // never stands as the setting.
  BcdReal entered = row == 1 ? *start : *width;
  for (int right = 0;;) {
    const int r = sgraph_edit_value(first_key, key, kRowY[row], right, &entered);
    draw_frame();
    sgraph_hist_setting_rows(row, *start, *width);
    if (r != 0) return kEditLeft;
    BcdReal tried_start = row == 1 ? entered : *start, tried_width = row == 1 ? *width : entered;
    const int c = var_gcnd_validate(tried_start.bytes, tried_width.bytes, 0);
    if (c == 0) {
      *start = tried_start, *width = tried_width;
      return 0;
    }
    sgraph_report_error(c);
    // After Range ERROR the edit goes on as with RIGHT, on the value entered.
    right = c == kRefused ? 1 : 0;
    first_key = 0;
  }
}

int sgraph_hist_setting_popup(BcdReal* start, BcdReal* width) {
  var_gcnd_read_field(start->bytes, width->bytes);
  kglue_popup_open(kPopupSize);
  draw_frame();
  int selected = 1;
  for (;;) {
    sgraph_hist_setting_rows(selected, *start, *width);
    uint32_t key = 0;
    const bool character = key_read_plain(&key) != 0;
    int edited = -1;
    if (character)
      edited = sgraph_hist_setting_edit(start, 1, key, selected, width);
    else if (key == KEY_XTHETAT)
      edited = sgraph_hist_setting_edit(start, 1, key_xthetat_token(), selected, width);
    else if (key == KEY_RIGHT)
      edited = sgraph_hist_setting_edit(start, 0, 0, selected, width);
    else if (key == KEY_EXIT || key == KEY_EXE || key == KEY_QUIT) {
      kglue_popup_close();
      return key == KEY_EXE ? 0 : key == KEY_EXIT ? kEditLeft : -1;
    } else if (key == KEY_UP && selected == 2) {
      selected = 1;
    } else if (key == KEY_DOWN && selected == 1) {
      selected = 2;
    }
    if (edited == 0 && selected == 1) selected = 2;
  }
}

// The dispatcher of the builders' case tables.
#include "firmware/testmenu/msgscreens/msg_cases.h"

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/testmenu/messages/standin_message_services.h"
#include "firmware/testmenu/msgframe/msgframe.h"

namespace {
constexpr int kLastColumn = 21;
constexpr int kBandMode = 32;

// Puts the shown number in place of kId. Since kId is -1 and not 0, it does not end a message list
// early.
int32_t message(const MsgCase& c, int i, int id) { return c.msg[i] == kId ? id : c.msg[i]; }

// The first 0 in msg ends the list, so a later message after a gap is not drawn. Rows and columns
// are 1-based cells of 24 by 18 pixels: row 2, column 1 becomes y 24, x 0.
void draw_text(const MsgCase& c, int id) {
  const int column = c.arg > 0 ? c.arg : 1;
  for (int i = 0; i < 7 && c.msg[i] != 0; ++i) {
    // A row of 0 means the message's own position, so msg[2] without a row lands in row 3.
    const int row = c.at[i] > 0 ? c.at[i] : i + 1;
    msg_print_xy((c.flags & MF_CLIP) ? kLastColumn : 0, 24 * row - 24, message(c, i, id),
                 (c.flags & MF_BAND) ? kBandMode : 0, 0, 18 * column - 18);
  }
  msgtest_wait_key();
}

// Uses arg both to open the popup and to place the rows, so the two agree on the size class. The
// case 3-4 leaves its rows at 0 and gets messages 729, 347, 3 and 4 in rows 1 to 4.
void draw_popup(const MsgCase& c, int id) {
  popup_open(c.arg);
  for (int i = 0; i < 7 && c.msg[i] != 0; ++i)
    msg_print_popup(c.arg, 1, c.at[i] > 0 ? c.at[i] : i + 1, message(c, i, id));
  msgtest_wait_key();
  popup_close();
}

uint32_t u(int32_t n) { return static_cast<uint32_t>(n); }
}  // namespace

// The first match wins, so an earlier case hides a later one that overlaps it. The result points
// into the caller's table and lives as long as that does.
const MsgCase* msgcase_find(const MsgCase* cases, size_t count, int id) {
  for (size_t i = 0; i < count; ++i)
    if (cases[i].first <= id && id <= cases[i].last) return &cases[i];
  return nullptr;
}

int msgcase_run(const MsgCase* cases, size_t count, int id, int prev) {
  const MsgCase* found = msgcase_find(cases, count, id);
  if (!found) return msgtest_no_case();
  const MsgCase& c = *found;
  // Tested before anything is drawn: 166 reached from 165 returns 0 here. Kinds that pass prev on,
  // such as MC_ERROR_BOX and MC_RUN, can go without the flag.
  if ((c.flags & MF_GROUP) && msgtest_seen_range(c.first, c.last, prev)) return 0;
  const int popup = (c.flags & MF_POPUP) ? 1 : 0;
  // Only the kinds that go through message() accept kId. In others, such as MC_POPUP3 or MC_LINES,
  // it would be passed on as the plain number -1.
  switch (c.kind) {
    case MC_NOTHING:
      return 1;
    case MC_TEXT:
      draw_text(c, id);
      return 1;
    case MC_POPUP:
      draw_popup(c, id);
      return 1;
    case MC_ERROR_BOX:
      // Passes the first number of the case and not id, so the box gets the same start whichever
      // number of its group is reached.
      return msgtest_error_box(c.arg, c.first, prev);
    case MC_ERR_SHOW:
      err_show_box(u(c.arg), (c.flags & MF_NO_SAVE) ? 0 : 1);
      return 1;
    case MC_ERR_REPORT:
      err_report(u(c.arg));
      return 1;
    case MC_NOTICE:
      err_show_notice(u(c.arg));
      return 1;
    case MC_POPUP2:
      return msgtest_popup2(message(c, 0, id), message(c, 1, id), prev, popup);
    case MC_POPUP3:
      return msgtest_popup3(c.msg[0], c.msg[1], c.msg[2], popup);
    case MC_POPUP5:
      msgtest_popup5(c.msg[0], c.msg[1], c.msg[2], c.msg[3], c.msg[4]);
      return 1;
    case MC_RUN:
      return msgtest_show_run(c.first, c.last, popup, c.arg > 0 ? c.arg : 1, prev);
    case MC_NO_DATA:
      return msgtest_no_data(c.first, c.last, prev);
    case MC_LINES:
      popup_message_lines(u(c.msg[0]), u(c.msg[1]), u(c.msg[2]), u(c.msg[3]));
      return 1;
    case MC_YES_NO:
      popup_yes_no(u(c.msg[0]), u(c.msg[1]));
      return 1;
    case MC_LABEL_ROWS:
      return msgtest_label_rows(c.msg[0], c.msg[1], c.msg[2], (c.flags & MF_SUFFIX) ? 1 : 0,
                                (c.flags & MF_NUMBER) ? 1 : 0, prev);
    case MC_LABEL_ROW:
      return msgtest_label_row(message(c, 0, id), c.msg[1]);
    case MC_LABEL_ON:
      return msgtest_label_on(message(c, 0, id));
    case MC_INPUT_POPUP:
      return msgtest_input_popup(c.msg[0], c.msg[1], c.name);
    case MC_VALUE_INPUT:
      return msgtest_value_input(c.msg, c.arg);
    case MC_STANDIN:
      standin_screen_service(c.name);
      return 1;
    case MC_CALL:
      // The pointer is called unchecked, so an MC_CALL case must set it. The function's own result
      // becomes the builder's result.
      return c.call(id);
  }
  // Each listed kind returns inside the switch; this line serves only a value outside the
  // enumeration.
  return 1;
}

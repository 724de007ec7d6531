// The waits of the statistics graph: the cursor shown at a point until a
// key decides, and the X input of the P.D graphs in its popup.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/exam/exam.h"
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/video_memory.h"
#include "firmware/statapp/graph/stat_dgraph.h"
#include "firmware/statapp/graph/stat_dgraph_band.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr int kCursorColour = 5;
constexpr int kPopupSize = 3;
constexpr int kFieldColumn = 2, kFieldY = 4 * 24 - 24;
constexpr int kRealField = 2;
constexpr char kPrompt[] = "   X:";
// The one-byte codes besides digits and capitals that may start the X.
constexpr uint8_t kStarters[] = {0x0F, 0x28, 0x29, 0x2E, 0x81, 0x82, 0x83, 0x85, 0x86, 0x87, 0x89, 0x8B, 0x91, 0x92,
                                 0x93, 0x95, 0x96, 0x99, 0x9B, 0xA5, 0xA8, 0xA9, 0xB5, 0xB8, 0xB9, 0xCD, 0xCE, 0xD0};
constexpr uint32_t kImaginaryUnit = 0x7F50;

// The wait's answer to a control key: an exit code, 0, or kIgnored.
constexpr int kIgnored = 1;
// Three kinds of answer come back: an exit code that the callers pass straight up, 0 to end the
// wait and leave the key to the caller, and kIgnored to keep waiting. No exit code returned here
// may equal kIgnored, or the wait would swallow it.
int control(StatDgraph* g, uint32_t key, uint32_t mode) {
  const bool input = mode == KEY_GSOLVE_Y_CAL, trace = mode == KEY_TRACE;
  switch (key) {
    case KEY_XTHETAT:
      return input ? 0 : kIgnored;
    case KEY_EXIT:
      return DGRAPH_EXIT;
    case KEY_AC:
      return DGRAPH_AC;
    case KEY_UP:
    case KEY_DOWN:
      return trace || input ? 0 : kIgnored;
    case KEY_LEFT:
    case KEY_RIGHT:
      // Ending the wait is what moves the point: the statistic display then flips to its other
      // bound and the trace steps along A.
      return mode == 3 || mode == DGK_P ? kIgnored : 0;
    case KEY_QUIT:
      return DGRAPH_QUIT;
    case KEY_VWIN:
      return graph_vwin_screen_command(0) ? DGRAPH_CHANGED : 0;
    case KEY_SETUP:
      return graph_setup_command() ? DGRAPH_CHANGED : 0;
    case KEY_GRAPH_TABLE:
      return DGRAPH_LEFT;
    case KEY_TRACE:
    case KEY_GSOLVE_Y_CAL:
      return 0;
    case KEY_PICT_OPEN:
    case KEY_PICT_OPEN_PICT:
      stat_dgraph_picture_key(g, key);
      g_stat_dgraph_state_word = 0x8000;
      return 0;
    case KEY_PICT_MEMORY:
    case KEY_PICT_SAVE_AS:
      stat_dgraph_picture_key(g, key);
      return kIgnored;
    case KEY_EXAM_LOCKED:
      popup_stack_guard(0);
      return 0;
    default:
      return kIgnored;
  }
}

// An answer of 1 from either comparison puts x outside the window.
bool inside_window(const StatDgraph* g, const BcdReal& x) {
  const PlotWindow& w = g->screen.plot_window;
  return num_compare(&x, &w.xmin, 8) != 1 && num_compare(&x, &w.xmax, 7) != 1;
}
}  // namespace

// Each pass places the cursor anew, and only an ignored key or an unwanted character starts
// another. A point off the window gets no cursor, but its keys are still served.
int stat_dgraph_point_wait(StatDgraph* g, uint32_t* key, const BcdReal& x, const BcdReal& y, uint32_t mode) {
  for (;;) {
    StatDgraphBand band;
    GraphCursor cursor = {};
    int32_t column = 0, row = 0;
    // The single | runs both conversions, so column and row are both attempted even when x is
    // already out.
    const uint16_t out = graph_x_to_col(&x, &g->screen.plot_window, &column, g->screen.flags) |
                         graph_y_to_row(&y, &g->screen.plot_window, &row);
    cursor.x = static_cast<int16_t>(column);
    cursor.y = static_cast<int16_t>(row);
    cursor.out = out;
    // Saved before the cursor and the bar are drawn and restored after the cursor is erased; the
    // order has to stay nested.
    stat_dgraph_band_save(&band);
    if (!out) gscr_draw_cursor(&cursor, KEY_TRACE, kCursorColour);
    if (fkey_top_menu() != fkey_level_base()) fkey_draw_bar();
    const uint32_t character = key_read(key, 0, nullptr);
    if (!out) gscr_erase_cursor(&cursor, KEY_TRACE);
    stat_dgraph_band_restore(&band);
    if (character) {
      // The character stays in *key, and the caller hands it to the X input as its first key.
      if (mode == KEY_GSOLVE_Y_CAL) return DGRAPH_CHARACTER;
      continue;
    }
    const int r = control(g, *key, mode);
    if (r != kIgnored) return r;
  }
}

bool stat_dgraph_starts_number(uint32_t key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || key == kImaginaryUnit) return true;
  for (uint8_t c : kStarters)
    if (key == c) return true;
  return false;
}

// A first_key of 0 opens an empty line, kDgraphEditAgain reopens the last one, and a character
// starts a new one: '5' clears the buffers and goes in with start = 1. *value is written only when
// 0 is returned.
int stat_dgraph_input_x(StatDgraph* g, uint32_t first_key, BcdReal* value) {
  // The line typed last and its value: RIGHT opens the line again on it.
  static char line[kExprBufferSize];
  static uint8_t entered[24];
  const bool again = first_key == kDgraphEditAgain;
  // Tested before the buffers are cleared, so a refused key leaves the last line intact.
  if (first_key && !again && !stat_dgraph_starts_number(first_key)) return DGRAPH_NOT_NUMBER;
  if (!again) std::memset(line, 0, sizeof line), std::memset(entered, 0, sizeof entered);
  unsigned key = again ? static_cast<unsigned>(KEY_RIGHT) : first_key ? first_key : KEY_AC;
  // The input takes RIGHT only without a start key.
  int start = first_key && !again ? 1 : 0;
  for (;;) {
    popup_open(kPopupSize);
    msg_print_popup(kPopupSize, 1, 1, MSG_ENTER_X);
    msg_print_popup(kPopupSize, 1, 3, MSG_BLANK_445);
    const int r =
        input_edit_expression(kPrompt, &key, line, start, kFieldColumn, kFieldY, entered, kRealField, nullptr, 0);
    popup_close();
    if (r != INPUT_ACCEPTED) return DGRAPH_EXIT;
    BcdReal x;
    // Only the leading real part is copied, so the complex test below has to look at the whole of
    // entered.
    std::memcpy(x.bytes, entered, sizeof x.bytes);
    if (!val_is_complex(entered) && !num_is_error_value(&x) && inside_window(g, x)) {
      *value = x;
      return 0;
    }
    err_report(ERR_OUT_OF_DOMAIN);
    // After a refused value the loop reopens the popup on the same line, which is cleared only
    // before the loop.
    key = KEY_RIGHT;
    start = 0;
  }
}

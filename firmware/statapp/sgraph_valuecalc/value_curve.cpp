// The value calculation on one regression slot: the curve's cursor point,
// then X typed in a box and Y shown with the cursor on the point.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/statapp/sgraph_shared/sgraph_screen_shared.h"
#include "firmware/statapp/sgraph_trace/sgraph_trace.h"
#include "firmware/statapp/sgraph_valuecalc/sgraph_valuecalc.h"
#include "firmware/statapp/sgraph_valuecalc/value_keys.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/choose/sgraph_cursor_point.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"
#include "firmware/statgraph/services/sgraph_services.h"
#include "firmware/statgraph/shared/sgraph_shared.h"
#include "firmware/storage/letters/letters.h"
#include "registry/message_ids.h"

namespace {
// Handles one regression slot in two stages. sgraph_value_curve_screen draws the slot's label and
// cursor and waits for a key; a key that starts a number, EXE or the X key passes control to
// sgraph_value_enter_x, which asks for X, shows the point and stays in its own loop of further
// entries. Both send their remaining keys through slot_key, so they end with the same answers.
// Once the entry has begun, its answer is also the answer of the curve screen.
constexpr int kPopupSize = 3;
constexpr int32_t kBoxLeft = 27, kBoxTop = 33, kBoxRight = 357, kBoxBottom = 129;
constexpr int kGoOn = 1;
constexpr int kInputExit = -2, kInputQuit = -1;

// The palette index of the slot's graph colour.
int slot_colour(const uint8_t* extended, int slot) {
  const uint8_t* ex = sgraph_condex_of(extended, slot);
  // Only the low four bits of the byte are the colour, so 0x1C gives 12. A slot without an
  // extended record gets colour 0.
  return ex ? ex[kCondExGraphColour] & 0x0F : 0;
}

void draw_label(const uint8_t* extended, int slot) {
  if (slot == 0)
    sgraph_draw_name(MSG_REGRESSION, -1, slot_colour(extended, slot));
  else
    sgraph_draw_name(MSG_STAT_GRAPH, slot, slot_colour(extended, slot));
}

// The keys of both slot screens that end them or are passed over: an
// answer, or kGoOn / kRedraw.
constexpr int kRedraw = 2;
// The keys with a fixed answer are tested first, then the common handler gets its turn, and only a
// key it does not claim reaches the ignore list. Callers must treat kGoOn and kRedraw as loop
// control and return anything else.
int slot_key(uint32_t key, GraphScreen* screen) {
  switch (key) {
    case KEY_EXIT:
      return kValueLeft;
    case KEY_UP:
      return kValuePrevious;
    case KEY_DOWN:
      return kValueNext;
    case KEY_AC:
      return KEY_AC_BREAK;
    case KEY_QUIT:
      return kValueQuit;
    case KEY_GRAPH_TABLE:
      return kValueToggle;
    default:
      break;
  }
  switch (sgraph_value_common_key(key, screen)) {
    case ValueKeyAction::go_on:
      return kGoOn;
    case ValueKeyAction::redraw:
      return kRedraw;
    case ValueKeyAction::vwin_done:
    case ValueKeyAction::setup_done:
      return kValueRebuild;
    case ValueKeyAction::not_mine:
      break;
  }
  // A key nobody claims is returned as its own code, so that the caller of the calculation can act
  // on it.
  return sgraph_value_key_ignored(key) ? kGoOn : static_cast<int>(key);
}

// X typed in the box: 0 with *x, or the answer of a left entry.
int ask_x(uint32_t first_key, BcdReal* x) {
  // Only a finished entry, EXIT and QUIT leave the loop; any other result opens the box again with
  // the same first key. The box is closed on each pass before the result is looked at, so none of
  // the returns leaves it on the screen.
  for (;;) {
    PopupSession box;
    popup_session_begin(&box, POPUP_SAVE_CURSOR, kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
    msg_print_popup(kPopupSize, 1, 1, MSG_ENTER_X);
    const int r = sgraph_input_x(first_key, x);
    popup_session_end(&box);
    if (r == kInputExit) return kValueLeft;
    if (r == kInputQuit) return kValueQuit;
    if (r == 0) return 0;
  }
}

// X and Y into the letters, each unless it is an error value.
void store_letters(const BcdReal& x, const BcdReal& y) {
  // The letter takes a 24-byte value while a BcdReal fills only its beginning, so the rest must be
  // zero. The buffer is cleared again before Y for the same reason.
  uint8_t value[24] = {};
  std::memcpy(value, x.bytes, sizeof x.bytes);
  var_set_letter('X', value);
  std::memset(value, 0, sizeof value);
  std::memcpy(value, y.bytes, sizeof y.bytes);
  var_set_letter('Y', value);
}

// The point (x, model value) drawn: its cursor.
void show_point(GraphScreen* screen, int slot, const uint8_t* cond, const uint8_t* extended, const BcdReal& x,
                GraphCursor* cursor) {
  graph_refresh_screen(screen);
  if (!g_setup_record[SETUP_GRAPH_FUNC]) draw_label(extended, slot);
  BcdReal y{};
  // A failed model does not end the screen: its code becomes an error value, which is displayed in
  // place of Y and keeps the cursor off the graph.
  if (const int e = sgraph_model_value(slot, cond, &x, &y)) y = reg::error(static_cast<uint16_t>(e));
  store_letters(x, y);
  if (!g_setup_record[SETUP_COORD]) sgraph_trace_show_xy(x, y, slot_colour(extended, slot));
  // Both positions go back to -1 together when Y is an error or either conversion fails, so a
  // column that was already found is not used with a missing row.
  int32_t column = -1, row = -1;
  if (reg::is_error(y) || sgraph_x_to_col(screen, &x, &column) || sgraph_svc_y_to_row(screen, &y, &row))
    column = row = -1;
  sgraph_value_place_cursor(screen, column, row, cursor);
}
}  // namespace

int sgraph_value_enter_x(int start_mode, uint32_t first_key, int slot, const uint8_t* cond, const uint8_t* extended,
                         GraphScreen* screen) {
  for (;;) {
    BcdReal x{};
    // The first key counts only in start mode 1; otherwise the box opens with 0, that is, without
    // a key already typed.
    if (const int r = ask_x(start_mode ? first_key : 0, &x)) return r;
    bool again = false;
    while (!again) {
      GraphCursor cursor;
      show_point(screen, slot, cond, extended, x, &cursor);
      for (;;) {
        uint32_t key = 0;
        const int read = sgraph_value_read_key(&cursor, &key);
        if (read < 0) return kValueNothing;
        if (read == 1 || key == KEY_XTHETAT || key == KEY_EXE) {
          // A key that cannot begin a number is dropped here and the shown point stays.
          if (read == 1 && !sgraph_key_starts_input(key)) continue;
          // The next entry is prepared here. Typing a digit sets start mode 1 and hands that digit
          // to the box, while EXE or the X key sets mode 0 and opens it empty.
          start_mode = read == 1 ? 1 : 0;
          first_key = key;
          again = true;
          break;
        }
        const int r = slot_key(key, screen);
        if (r == kGoOn) continue;
        // This leaves only the key loop: again is still false, so the same X is evaluated and
        // drawn once more.
        if (r == kRedraw) break;
        return r;
      }
    }
  }
}

int sgraph_value_curve_screen(uint8_t* conds, GraphScreen* screen, uint8_t* extended, int slot, int count) {
  const uint8_t* cond = sgraph_cond_of(conds, slot);
  for (;;) {
    graph_refresh_screen(screen);
    draw_label(extended, slot);
    int32_t column = -1, row = -1;
    // Without a cursor point the slot cannot be worked on; the error is shown and the whole
    // calculation is left, not just this slot.
    if (const int e = sgraph_graph_cursor_point(cond, screen, slot, &column, &row)) {
      err_report(static_cast<uint32_t>(e));
      return kValueLeft;
    }
    GraphCursor cursor;
    sgraph_value_place_cursor(screen, column, row, &cursor);
    for (;;) {
      // With only one curve no key is read: the preset EXE leads straight to the X entry. With
      // more curves the user first gets the chance to move with UP and DOWN.
      uint32_t key = KEY_EXE;
      int read = 0;
      if (count != 1) read = sgraph_value_read_key(&cursor, &key);
      if (read < 0) return kValueNothing;
      if (read == 1) {
        if (!sgraph_key_starts_input(key)) continue;
        return sgraph_value_enter_x(1, key, slot, cond, extended, screen);
      }
      if (key == KEY_XTHETAT || key == KEY_EXE) return sgraph_value_enter_x(0, 0, slot, cond, extended, screen);
      const int r = slot_key(key, screen);
      if (r == kGoOn) continue;
      // The outer loop starts over, so the screen, the label and the cursor point are all made
      // anew.
      if (r == kRedraw) break;
      return r;
    }
  }
}

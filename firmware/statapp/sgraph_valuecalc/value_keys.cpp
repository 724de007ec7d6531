// The key loop and the common keys of the value screens.
#include "firmware/statapp/sgraph_valuecalc/value_keys.h"

#include <initializer_list>

#include "firmware/graph/picture/pict_keys.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/trace/trace_readout.h"
#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/video_memory.h"

namespace {
constexpr uint32_t kKeyCodeLow = 30000, kKeyCodeHigh = 30199;
constexpr uint16_t kScreenFill = 0xFFDF;
// The last screen row a cursor may take, and the pixels added to a column when the graph sits in
// the right half of the screen.
constexpr int32_t kLastRow = 189, kRightHalf = 192;

// The applications whose SET UP leaves the value calculation.
bool graph_family() {
  for (const char* f : {"@GRAPH", "@TABLE", "@DYNA", "@RECUR"})
    if (kern_is_current_app(f)) return true;
  return false;
}
}  // namespace

// The band under the cursor is saved before the cursor is drawn and put back after it is erased,
// so the graph comes out of the key read as it went in.
int sgraph_value_read_key(GraphCursor* cursor, uint32_t* key) {
  static uint8_t band[kGscrBandBytes];  // the value screens never nest
  gscr_save_area(band);
  if (!cursor->out) gscr_draw_cursor(cursor, KEY_TRACE, 0);
  // The key bar is drawn again when the menu on top is not the one at the base of this level.
  if (fkey_top_menu() != fkey_level_base()) fkey_draw_bar();
  *key = 0;
  const bool typed = key_read(key, 0, nullptr) == 1;
  if (!cursor->out) gscr_erase_cursor(cursor, KEY_TRACE);
  gscr_restore_area(band);
  // Tested after the screen is restored and ahead of the typed result, so the closing menu gives
  // -1 even if a character was read.
  if (gscr_shift_menu_on_top()) return -1;
  return typed ? 1 : 0;
}

ValueKeyAction sgraph_value_common_key(uint32_t key, GraphScreen* screen) {
  // Of the picture keys only store and recall; a recalled picture is drawn.
  if (graph_picture_key(screen, key, GPICT_KEYS_STORE_RECALL))
    return key == KEY_PICT_RECALL ? ValueKeyAction::redraw : ValueKeyAction::go_on;
  switch (key) {
    case KEY_VWIN:
      disp_fill_rows(0, kScreenFill);
      // A nonzero answer from the popup asks for a plain redraw; after 0 the state items are
      // cleared first and the screen is told that the V-Window was handled.
      if (popup_vwin_memory(0) != 0) return ValueKeyAction::redraw;
      gscr_clear_state_items();
      return ValueKeyAction::vwin_done;
    case KEY_SETUP:
      return graph_family() ? ValueKeyAction::setup_done : ValueKeyAction::redraw;
    default:
      return ValueKeyAction::not_mine;
  }
}

// Both ends of the range are included. The V-Window code 30030 lies inside it, so a screen has to
// offer a key to sgraph_value_common_key before asking here, or that key would be passed over.
bool sgraph_value_key_ignored(uint32_t key) { return key == 0 || (key >= kKeyCodeLow && key <= kKeyCodeHigh); }

void sgraph_value_place_cursor(GraphScreen* screen, int32_t column, int32_t row, GraphCursor* cursor) {
  *cursor = {};
  // Out until the position is accepted: the early return below leaves x and y at 0 and the cursor
  // hidden.
  cursor->out = 1;
  if (column < 0 || row < 0 || row > kLastRow) return;
  // Column 10 becomes x 202 with the right-half flag set and stays 10 without it.
  cursor->x = static_cast<int16_t>(column + ((screen->flags & GSCR_RIGHT_HALF) ? kRightHalf : 0));
  cursor->y = static_cast<int16_t>(row);
  cursor->out = 0;
}

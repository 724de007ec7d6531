// The free-cursor loop of the graph screens: the cursor moved with the
// arrows or put on a grid point with the digits, previews of the pending
// command, and each key handed to its handler until one ends the loop.
#include <cstring>

#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/exam/exam.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/loopkeys/graph_loop_keys.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/sketch/loop_state.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/video_memory.h"

namespace {
constexpr int kBandTop = kWorkTop + 168, kBandRows = 24;
constexpr uint32_t kBandBytes = kScreenWidth * kBandRows * 2;  // 18,432
constexpr int kZoomColour = 5;
constexpr uint8_t kTokenTheta = 0xCE;
constexpr uint8_t kTextMode = 10;

bool is_zoom(uint32_t c) {
  return c == KEY_ZOOM_BOX || c == GSK_BOX_END || c == KEY_ZOOM_IN || c == KEY_ZOOM_OUT || c == KEY_ZOOM_INTEGER;
}
// The commands whose cursor jumps to the digit keys' grid points.
bool takes_grid(uint32_t c) {
  return c == GSK_BOX_END || c == GSK_FLINE_END || c == GSK_CIRCLE_POINT || c == GSK_PLOT_PROGRAM || is_zoom(c) ||
         c == KEY_SKETCH_PLOT || (c >= KEY_SKETCH_CIRCLE && c <= KEY_SKETCH_HORIZONTAL) ||
         (c >= KEY_SKETCH_PLOT_ON && c <= KEY_SKETCH_FLINE);
}
// Decides which popup FORMAT opens: these commands get style and colour together, the others a
// colour alone.
bool line_command(uint32_t c) {
  return c == KEY_SKETCH_LINE || c == KEY_SKETCH_CIRCLE || c == GSK_CIRCLE_POINT || c == KEY_SKETCH_VERTICAL ||
         c == KEY_SKETCH_HORIZONTAL || c == KEY_SKETCH_PEN || c == KEY_SKETCH_FLINE || c == GSK_FLINE_END;
}

// Saving and restoring make the same pointer test, so without video memory the unfilled buffer is
// not copied back.
void save_band(uint8_t* band) {
  if (g_video_memory) std::memcpy(band, g_video_memory + kBandTop * kScreenWidth * 2, kBandBytes);
}
void restore_band(const uint8_t* band) {
  if (g_video_memory) std::memcpy(g_video_memory + kBandTop * kScreenWidth * 2, band, kBandBytes);
}

int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// Vertical ignores up and down, Horizontal left and right. The new place is clamped instead of
// refused: from y = 4 a step of 3 up would give 1 and stops at 3.
void move(CursorLoop* l, uint32_t key, int step) {
  GraphCursor& c = l->cursor;
  if ((key == KEY_UP || key == KEY_DOWN) && l->command == KEY_SKETCH_VERTICAL) return;
  if ((key == KEY_LEFT || key == KEY_RIGHT) && l->command == KEY_SKETCH_HORIZONTAL) return;
  if (key == KEY_UP) c.y = static_cast<int16_t>(clamp(c.y - step, 3, 189));
  if (key == KEY_DOWN) c.y = static_cast<int16_t>(clamp(c.y + step, 3, 189));
  if (key == KEY_LEFT) c.x = static_cast<int16_t>(clamp(c.x - step, 3, l->right));
  if (key == KEY_RIGHT) c.x = static_cast<int16_t>(clamp(c.x + step, 3, l->right));
  loop_store_xy(l);
  loop_redraw(l);
  // With the pen down, each move draws from the last pen point to the new cursor and then makes
  // the cursor the pen point, so the strokes join up.
  if (l->command == KEY_SKETCH_PEN && l->flag) {
    loop_segment(l, l->pen_x, l->pen_y, c.x, c.y);
    l->pen_x = c.x, l->pen_y = c.y;
  }
}

// FORMAT: the colour list for the point commands, the style-and-colour
// popup for the line commands.
void format(CursorLoop* l) {
  const uint32_t c = l->command;
  if (is_zoom(c) || c == KEY_SKETCH_PLOT_OFF) return;
  if (line_command(c)) {
    gscr_style_colour_popup(l->screen, l->desc);
    return;
  }
  const uint8_t chosen = popup_colour_pick(l->screen->colour);
  // 255 means no colour was chosen and keeps the old one. Otherwise screen and description change
  // together so that they agree.
  if (chosen != 255) l->screen->colour = l->desc->colour = chosen;
}

void preview(CursorLoop* l, int colour) {
  const uint32_t c = l->command;
  if (c == GSK_BOX_END || c == GSK_FLINE_END || c == GSK_CIRCLE_POINT || c == KEY_SKETCH_VERTICAL ||
      c == KEY_SKETCH_HORIZONTAL)
    gscr_draw_rubber_band(c, l->cursor.x, l->cursor.y, l->x1, l->y1, l->screen, colour);
}

// The exit bookkeeping of every end.
int finish(CursorLoop* l, int result) {
  const uint32_t c = l->command;
  // With the flag set, the cursor's place is pushed as two 32-bit words, x then y, the layout in
  // which start() takes points back.
  if ((c == GSK_PLOT_PROGRAM || c == KEY_SKETCH_PLOT || c == KEY_SKETCH_LINE) && l->flag) {
    uint8_t point[8];
    const uint32_t xy[2] = {static_cast<uint32_t>(l->cursor.x), static_cast<uint32_t>(l->cursor.y)};
    std::memcpy(point, xy, 8);
    gscr_plot_push(point);
  }
  if (c == KEY_SKETCH_CIRCLE) graph_refresh_screen_marked(l->screen);
  return result;
}

void redraw_loop(void* l) { loop_redraw(static_cast<CursorLoop*>(l)); }
void format_loop(void* l) { format(static_cast<CursorLoop*>(l)); }

// A control key other than the arrows and EXE: 1 when the loop ends.
bool control_key(CursorLoop* l, uint32_t key, int* result) {
  // The shared handler goes first and may end the loop or consume the key; the switch below sees
  // just the keys it does not know. The two callbacks let it redraw or format through this loop's
  // state.
  const GraphLoopKeys shared = {l->screen, l, redraw_loop, format_loop, true, true};
  switch (graph_loop_shared_key(shared, key, result)) {
    case GraphLoopKey::kResult:
      return true;
    case GraphLoopKey::kGoOn:
      return false;
    case GraphLoopKey::kNotShared:
      break;
  }
  switch (key) {
    case KEY_EXAM_LOCKED:
      popup_stack_guard(0);
      return false;
    case KEY_EXIT:
      return *result = GLOOP_EXIT, true;
    case KEY_AC:
      *result = l->command == KEY_SKETCH_PEN ? static_cast<int>(GLOOP_NOTHING) : static_cast<int>(KEY_AC_BREAK);
      return true;
    case KEY_QUIT:
      return *result = GLOOP_QUIT, true;
    case KEY_GRAPH_TABLE:
      return *result = GLOOP_ERROR, true;
    case KEY_LISTMEM:
    case 0:
      return false;
    default:
      // A code from KEY_ZOOM_BOX upwards becomes the loop's result, so the caller learns which
      // command was picked while this one was running.
      if (key >= KEY_ZOOM_BOX) return *result = static_cast<int>(key), true;
      return false;  // the other codes below 30200
  }
}

// A character: Text draws it; the grid commands jump to a grid point.
void character(CursorLoop* l, uint32_t key) {
  if (l->command == KEY_SKETCH_TEXT) {
    loop_text_key(l, key);
    return;
  }
  if (!takes_grid(l->command)) return;
  // When the key gives no grid point, the cursor and its stored coordinates stay as they are.
  if (!gscr_grid_point(key, l->command, &l->cursor, l->screen->flags)) return;
  loop_store_xy(l);
  loop_redraw(l);
}

// The letter goes through character() like a typed key, so Text draws it and the grid commands
// look it up as a grid key.
uint32_t xthetat_character() {
  switch (g_setup_record[SETUP_GRAPH_TYPE]) {
    case 1:
      return kTokenTheta;
    case 2:
      return 'T';
    case 3:
      return 'Y';
    default:
      return 'X';
  }
}

// Set-up by command: false when the loop has nothing to do.
bool start(CursorLoop* l) {
  // Line needs two stored points and gives up without them; the plot program resumes from a stored
  // point if there is one.
  GraphScreen* s = l->screen;
  if (l->command == KEY_SKETCH_LINE || l->command == GSK_PLOT_PROGRAM) {
    uint8_t points[16];
    const int state = gscr_plot_read(points);
    uint32_t xy[4];
    // The 16 bytes are four 32-bit words: x and y of the point the cursor takes, then x and y of
    // the line's other end.
    std::memcpy(xy, points, 16);
    if (l->command == KEY_SKETCH_LINE) {
      if (state != 2) return false;
      l->cursor.x = static_cast<int16_t>(xy[0]), l->cursor.y = static_cast<int16_t>(xy[1]);
      loop_segment(l, static_cast<int32_t>(xy[2]), static_cast<int32_t>(xy[3]), l->cursor.x, l->cursor.y);
      graph_refresh_screen(s);
      // Once its line is drawn, the command goes on as Plot, and the rest of the loop, finish()
      // included, treats it so.
      l->command = KEY_SKETCH_PLOT;
    } else if (state) {
      l->cursor.x = static_cast<int16_t>(xy[0]), l->cursor.y = static_cast<int16_t>(xy[1]);
      gscr_plot_undo();
    }
    // With this flag set, finish() pushes the cursor's final place when the loop ends.
    l->flag = 1;
  }
  if (l->command == KEY_SKETCH_TEXT && gscr_grpmode_read() == kTextMode) sbar_clear_title(1);
  loop_store_xy(l);
  return true;
}
}  // namespace

// Each pass draws the hint, title, preview and cursor, waits for a key, removes the cursor and
// restores the bottom band, then hands the key on. Ends inside the loop go through finish(); a
// failed start() returns before it, so no point is pushed.
int graph_cursor_loop(GraphScreen* screen, uint32_t command, GraphCursorDesc* description) {
  CursorLoop l = {};
  l.screen = screen;
  l.desc = description;
  l.command = command;
  const bool half = (screen->flags & GSCR_HALF_WIDTH) != 0;
  // The limits lie evenly about the starting column: 96 - 93 = 3 and 96 + 93 = 189 in a half, 192
  // - 189 = 3 and 192 + 189 = 381 at full width.
  l.right = half ? 189 : 381;
  // The cursor is kept relative to its own half and the shift is added just for showing it: column
  // 96 in the right half appears at 288.
  l.x_shift = (screen->flags & GSCR_RIGHT_HALF) ? 192 : 0;
  l.cursor.x = static_cast<int16_t>(half ? 96 : 192);
  l.cursor.y = 96;
  if (!start(&l)) return GLOOP_NOTHING;

  uint8_t band[kBandBytes];  // the bottom band under the previews, on this fiber
  for (;;) {
    // Must come before the hint, title and preview, or their pixels would be saved as background
    // and put back after the key.
    save_band(band);
    const int colour = is_zoom(l.command) ? kZoomColour : screen->colour;
    int result_flag = 0;
    if (gscr_hint_allowed(l.command, &result_flag, 0, screen)) gscr_show_hint(l.flag, l.command);
    if (gscr_title_allowed(l.command, screen)) gscr_show_command_title(l.command, screen);
    preview(&l, colour);
    // A shifted copy, kept until the key arrives, so that the cursor is erased exactly where it
    // was drawn.
    GraphCursor shown = l.cursor;
    shown.x = static_cast<int16_t>(shown.x + l.x_shift);
    gscr_draw_cursor(&shown, l.command, colour);
    if (fkey_top_menu() != fkey_level_base()) fkey_draw_bar();

    uint32_t key = 0;
    uint8_t held = 0;
    // A nonzero return marks a character; otherwise key holds a control code, which is why the X,T
    // key is tested on the untyped side.
    const bool typed = key_read(&key, 0, &held) != 0;
    gscr_erase_cursor(&shown, l.command);
    restore_band(band);
    // Tested before the key is looked at, so the key that brought the menu up is not handled here.
    if (gscr_shift_menu_on_top()) return finish(&l, GLOOP_NOTHING);

    int result = 0;
    if (!typed && key == KEY_XTHETAT) {
      character(&l, xthetat_character());
    } else if (typed) {
      character(&l, key);
    } else if (key == KEY_UP || key == KEY_DOWN || key == KEY_LEFT || key == KEY_RIGHT) {
      move(&l, key, gscr_cursor_step(held, 0));
    } else if (key == KEY_EXE) {
      // EXE ends the loop only when loop_exe returns true; otherwise the next pass draws again
      // with whatever state it left.
      if (loop_exe(&l, &result)) return finish(&l, result);
    } else if (control_key(&l, key, &result)) {
      return finish(&l, result);
    }
  }
}

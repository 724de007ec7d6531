// Drawing the math list: each entry's 2-D text in its function's colour,
// its label on the text's baseline row, the style icon and dual mark, the
// cursor entry in reverse; the list around the cursor entry.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/expr/mathio/edit/math_edit_state.h"
#include "firmware/expr/mathio/insert/mathio_insert.h"
#include "firmware/graph/funclist/func_style_icon.h"
#include "firmware/graph/funclist/funclist.h"
#include "firmware/graph/funclist_math/funclist_math.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/state/graph_colors.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/stored_items/clipboard.h"
#include "registry/error_codes.h"

namespace {
constexpr int kWhiteIndex = 7, kHighlightGrey = 5;
constexpr uint8_t kColourKind = 2;
constexpr int kBandLeft = 288, kBandRight = 383, kIconX = 288, kIconXRecur = 306, kMarkX = 360, kIconDrop = 3;
constexpr int kRightEdge = 377;
constexpr int kClipShift = 2;
constexpr uint8_t kInkAttribute = 0x70;

int colour_of(int n) { return graph_color_item_default(n, "GCOLOR", kColourKind); }

// Draws a 2-D text left-aligned at x from top y, every byte in `colour`;
// the editor's own state is left as it was.
void draw_text(const uint8_t* text, int x, int top_y, int colour) {
  if (!mathio_fits(text)) return;  // a damaged text from imported memory draws nothing
  // Held in a named object so that it lasts until the layout call below has finished.
  MathBufferScope scope(text);
  // Being static, the buffer still holds the previous text and attributes, hence the clearing on
  // each call.
  static MathEditBuffer buffer;
  std::memset(&buffer, 0, sizeof buffer);
  str_copy_text(reinterpret_cast<char*>(buffer.text), sizeof buffer.text, reinterpret_cast<const char*>(text));
  std::memset(buffer.attributes, kInkAttribute | colour, sizeof buffer.attributes);
  buffer.uses_attributes = 1;
  uint16_t cursor = 0;
  MathBox box = {};
  mathio_insert_token_into(&buffer, x, true, &cursor, top_y, false, true, false, &box);
}
}  // namespace

// Expects a measured entry, since label_width and height place the expression, the band and the
// highlight. The highlight recolours finished pixels, so it has to come after everything else is
// drawn.
void graph_func_entry_draw(const GraphFuncListEntry* e, int highlight) {
  const uint8_t* text = graph_func_entry_text(e);
  const int colour = colour_of(e->n);
  int label_y = e->top_y;
  if (text) {
    // The entry's text lies in a shared buffer, so drawing and baseline both work from this
    // private copy.
    uint8_t copy[kGraphFuncMaxText + 1];
    str_copy_text(reinterpret_cast<char*>(copy), sizeof copy, reinterpret_cast<const char*>(text));
    draw_text(copy, e->label_width, e->top_y, colour);
    label_y = graph_func_text_baseline(copy, e->top_y);
  }
  // An entry scrolled partly off the top can have its baseline row above the screen; the label
  // then stays at y 0.
  if (label_y < 0) label_y = 0;
  disp_print_xy_colours(0, label_y, e->label, colour, kWhiteIndex, 0);
  // In clip shift state the highlighted entry gets no band, icon or mark, so its expression is not
  // cut off at x 288.
  if (e->style_column && !(highlight && setup_shift_state() == kClipShift)) {
    const int top = e->top_y < 0 ? 0 : e->top_y;
    // The band is clipped to the list area: top_y 150 with height 40 would end at 189 and is cut
    // to 167. It wipes whatever part of a long expression runs under the icon and mark.
    const int bottom = e->top_y + e->height - 1 > kFuncListBottom - 1 ? kFuncListBottom - 1 : e->top_y + e->height - 1;
    if (top <= bottom) disp_fill_rect_area(kBandLeft, top, kBandRight, bottom, 1, kWhiteIndex);
    if (!e->parametric || e->xt_line) {
      const int x = kern_is_current_app("@RECUR") ? kIconXRecur : kIconX;
      // Drawn unreversed even for the cursor entry, because the recolouring below covers the icon
      // too.
      graph_func_icon_draw(graph_func_icon_image(graph_func_read_style(e->n), true), x, label_y + kIconDrop, colour,
                           false);
    }
    if (e->dual_mark) {
      const char mark[3] = {static_cast<char>(0xE5), static_cast<char>(e->dual_mark == 1 ? 0xB5 : 0xB6), 0};
      disp_print_xy_colours(kMarkX, label_y, mark, colour, kWhiteIndex, 0);
    }
  }
  if (highlight) {
    // White and the function's colour change places while grey becomes white, all in one call so
    // that no pixel is converted twice.
    const uint8_t codes[3] = {kWhiteIndex, static_cast<uint8_t>(colour), kHighlightGrey};
    const uint8_t colours[3] = {static_cast<uint8_t>(colour), kWhiteIndex, kWhiteIndex};
    disp_recolor_rect(e->top_y < 0 ? 0 : e->top_y, e->top_y + e->height - 1, 0, kRightEdge, codes, colours, 3);
  }
}

// Starts from the cursor entry, whose top_y is the only known position, and works outwards on a
// local copy; the caller's entry stays unchanged. With with_cursor 0 the cursor entry's space is
// left blank but still counted.
void graph_func_list_draw_2d(const GraphFuncListEntry* entry, int with_cursor) {
  CursorState cursor;
  disp_save_cursor(&cursor);
  disp_clear_work_area(kWhiteIndex);
  GraphFuncListEntry e = *entry;
  graph_func_entry_measure(&e, 0);
  if (with_cursor) graph_func_entry_draw(&e, 1);
  // Each entry starts where the one above ends: top 24 and height 40 put the next at 64. The loop
  // ends at the end of the list or once y passes 167.
  for (int y = e.top_y;;) {
    y += e.height;
    if (graph_func_entry_next(&e) || y > kFuncListBottom - 1) break;
    e.top_y = y;
    graph_func_entry_measure(&e, 0);
    graph_func_entry_draw(&e, 0);
  }
  e = *entry;
  // Going up, the new entry must be measured before its top is known. From top 64, two entries of
  // height 24 land at 40 and 16; the second reaches into the title row, and the loop stops because
  // nothing above it would show.
  while (e.top_y >= kFuncListTop + 1 && graph_func_entry_prev(&e) == 0) {
    graph_func_entry_measure(&e, 0);
    e.top_y -= e.height;
    graph_func_entry_draw(&e, 0);
  }
  // Drawn last, over any entry that extends above y 24.
  graph_func_list_draw_title();
  disp_restore_cursor(&cursor);
}

void graph_func_list_select_app(GraphFuncListEntry* entry) {
  // Set before drawing, which reads it to decide on the icon band.
  entry->style_column = graph_func_list_style_column();
  graph_func_list_draw_2d(entry, 1);
}

void graph_func_entry_redraw(const GraphFuncListEntry* entry) {
  graph_func_entry_draw(entry, 1);
  // The entry may reach above the list area, so the title is repainted after it.
  graph_func_list_redraw_title();
}

void graph_func_list_redraw_title() {
  CursorState cursor;
  disp_save_cursor(&cursor);
  // Clears x 0 to 383 and y 0 to 23, removing entry pixels before the title is printed.
  disp_fill_rect_area(0, 0, kRightEdge + 6, kFuncListTop - 1, 1, kWhiteIndex);
  graph_func_list_draw_title();
  disp_restore_cursor(&cursor);
}

void graph_func_entry_copy_clip(const GraphFuncListEntry* entry) {
  const uint8_t* text = graph_func_entry_text(entry);
  const char* t = text ? reinterpret_cast<const char*>(text) : "";
  // The length counts whole tokens, so a token whose second byte is 0 does not end the text early.
  // An empty entry is stored with length 0.
  if (var_clip_store(t, static_cast<uint32_t>(str_length(t)), 2) != 0) err_show_box(ERR_MEMORY, 1);
}

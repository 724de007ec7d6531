// Colour marking: the colour list (actions 29 and 30) starts clip mode with
// the anchor at the cursor; action 31 colours the selection and keeps the
// colours before and after in the colour work items for undo.
#include "firmware/expr/mathio/edit/mathio_edit.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/noterra/colbuf/notr_colbuf.h"
#include "firmware/noterra/selection/notr_selection.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/textdraw/notr_textdraw.h"
#include "firmware/noterra/textkey/notr_textkey.h"
#include "firmware/noterra/view/notr_view.h"

namespace {
// Colours a selection in two steps. notr_text_mark picks the colour, opens the marking menu and
// places the waiting anchor; clip-mode moves then activate it, and notr_text_apply_colour paints
// the range. mark_mode and mark_colour in the editor carry the choice between the two calls and
// are also passed to each redraw.
constexpr uint8_t kNoColour = 0xFE;  // the list's default entry
constexpr uint8_t kWhite = 7, kBlack = 0;

// The colour of the character before the cursor the list starts on.
uint8_t preset(const NotrTextEditor* e, bool background) {
  if (e->cursor == 0) return kNoColour;
  if (background && !e->line.has_colors) return kNoColour;
  // The low four bits are the ink, bits 4 to 6 the background: 0x70 gives background 7 (white) and
  // ink 0 (black).
  const uint8_t c = e->line.colors[e->cursor - 1];
  return background ? static_cast<uint8_t>((c >> 4) & 7) : static_cast<uint8_t>(c & 15);
}

void end_marking(NotrTextEditor* e) {
  e->mark_mode = NOTR_MARK_SELECT;
  e->mark_colour = kNotrNoMarkColour;
}
}  // namespace

int notr_text_mark(NotrTextEditor* e, uint32_t action) {
  if (!notr_text_plain_strip()) return NOTR_TEXT_CARRY_ON;
  const bool background = action == NOTR_ACTION_BACKGROUND;
  const uint8_t chosen =
      g_mathio_pick_colour(background ? kMathBackgroundColours : kMathInkColours, preset(e, background));
  e->mark_colour = chosen;
  // Leaving before the menu opens matters, since only notr_text_apply_colour closes that level
  // here.
  if (chosen == kNotrNoMarkColour) return NOTR_TEXT_REDRAW;
  fkey_open_level(kMathColourMenu);
  e->mark_mode = background ? NOTR_MARK_BACKGROUND : NOTR_MARK_TEXT;
  // The default entry 0xFE is no real colour, so it is turned into plain white background or black
  // ink.
  if (chosen == kNoColour) e->mark_colour = background ? kWhite : kBlack;
  setup_set_shift_state(SHIFT_CLIP);
  g_setup_record[SETUP_INSERT] = 2;
  notr_text_place_anchor(e->cursor);
  return NOTR_TEXT_REDRAW;
}

int notr_text_apply_colour(NotrTextEditor* e) {
  fkey_close_level();
  if (!notr_sel_active() || (e->mark_mode != NOTR_MARK_BACKGROUND && e->mark_mode != NOTR_MARK_TEXT)) {
    end_marking(e);
    return NOTR_TEXT_REDRAW;
  }
  // The strip's top row is put back before either redraw, so scrolling or copying in between does
  // not shift the view.
  const int32_t y = g_notr_state.cur_strip_y;
  notr_col_items_delete();
  // Must run before the colouring, while the old colours are still in the strip; -2 gives up with
  // nothing coloured.
  if (notr_col_copy_selection(kNotrColBuf1, e->cursor) == -2) {
    end_marking(e);
    g_notr_state.cur_strip_y = y;
    notr_col_items_delete();
    notr_redraw_document(1, e->mark_colour, static_cast<int>(e->mark_mode));
    return NOTR_TEXT_REDRAW;
  }
  notr_sel_apply_colour(e, e->mark_colour, e->mark_mode);
  e->mark_mode = NOTR_MARK_APPLIED;
  e->mark_colour = kNotrNoMarkColour;
  g_notr_state.modified = 1;
  notr_scroll_to_current(1);
  g_notr_state.cur_strip_y = y;
  notr_redraw_document(1, e->mark_colour, static_cast<int>(e->mark_mode));
  // Taken after the colouring, so this buffer holds the new colours.
  notr_col_copy_selection(kNotrColBuf2, e->cursor);
  return NOTR_TEXT_DONE;
}

// Colouring a selection: the text colour (low nibble) or the background
// (bits 4-6) of every selected byte, strip by strip, memos kept.
#include <cstring>

#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/noterra/selection/notr_selection.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"

// Recolours selected bytes by replacing one field of each colour byte and leaving its other bits
// alone: 0x70 with colour 2 becomes 0x20 in mode 1 and 0x72 in mode 2. A selection inside one
// strip is coloured in the editor's own line and stored; a longer one is loaded, coloured and
// stored strip by strip through a separate buffer. Either way the editor's line is then reloaded
// from the current strip.
void notr_set_range_colour(NotrLineBuffer* line, int first, uint8_t colour, int end, uint32_t mode) {
  if (first < 0) first = 0;
  if (end > static_cast<int>(kNotrTextBuffer)) end = kNotrTextBuffer;
  for (int k = first; k < end; ++k) {
    uint8_t& b = line->colors[k];
    b = mode == 1 ? static_cast<uint8_t>((b & 0x8F) | (colour & 7) << 4)
                  : static_cast<uint8_t>((b & 0xF0) | (colour & 15));
  }
}

void notr_sel_apply_colour(NotrTextEditor* e, uint8_t colour, uint32_t mode) {
  if (mode != 1 && mode != 2) return;
  NotrSelRange r;
  notr_sel_range(e->cursor, &r);
  if (r.first_strip == r.last_strip) {
    // A line without colours has to start from plain ones, because the whole array counts once
    // has_colors is set.
    if (!e->line.has_colors) std::memset(e->line.colors, kNotrPlainColor, sizeof e->line.colors);
    notr_set_range_colour(&e->line, r.first_offset, colour, r.last_offset + 1, mode);
    e->line.has_colors = 1;
    notr_store_text_strip(g_notr_state.cur_strip, &e->line);
  } else {
    sbar_busy_show_once();
    static NotrLineBuffer strip;
    for (int32_t n = r.first_strip; n <= r.last_strip; ++n) {
      if (!notr_sel_text_strip(n)) continue;
      std::memset(strip.text, 0, sizeof strip.text);
      notr_load_strip_for_edit(n, &strip, nullptr, nullptr, kNotrLoadText);
      const int length = notr_line_length(&strip);
      const int from = n == r.first_strip ? r.first_offset : 0;
      // The range's last offset is inclusive, so -1 gives an end of 0 and colours nothing in the
      // last strip.
      const int to = n == r.last_strip ? r.last_offset + 1 : length;
      notr_set_range_colour(&strip, from, colour, to < length ? to : length, mode);
      strip.has_colors = 1;
      notr_store_text_strip(n, &strip);
    }
  }
  std::memset(e->line.text, 0, sizeof e->line.text);
  notr_load_strip_for_edit(g_notr_state.cur_strip, &e->line, nullptr, nullptr, kNotrLoadText);
}

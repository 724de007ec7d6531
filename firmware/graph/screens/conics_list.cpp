// The Conics form list: forms 1 to 3 with their pictures and formulas in
// their colours, the scroll mark, and the first form shown selected.
#include <cstdint>

#include "firmware/graph/conics/conics.h"
#include "firmware/graph/screens/graph_screens.h"
#include "firmware/graph/state/graph_colors.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_memory.h"
#include "registry/message_ids.h"

namespace {
constexpr int kRight = 377, kWhiteIndex = 7, kMagentaCode = 5;
constexpr uint8_t kMainKind = 2;
constexpr int kForms = 3;
// The selected form's band: the first form's 44 rows.
constexpr int kBandTop = 24, kBandBottom = 67;
constexpr uint16_t kMarkColour = 0xF81F;
constexpr int kMarkLeft = 372, kMarkTop = 146;

uint8_t form_colour(int k) { return graph_color_item_default(k, "GCONICS", kMainKind); }
}  // namespace

void conics_scroll_mark() {
  // Twelve rows narrowing two pixels every second row: 84 pixels.
  for (int r = 0; r < 12; ++r) {
    const int inset = r / 2;
    for (int x = kMarkLeft + inset; x < kMarkLeft + 12 - inset; ++x)
      video_write(x, kWorkTop + kMarkTop + r, kMarkColour);
  }
}

void conics_form_list_screen() {
  disp_clear_work_area(kWhiteIndex);
  MsgText title;
  if (msg_get(MSG_SELECT_EQUATION, &title)) msg_draw_text_clipped(0, 0, kRight, &title, 0, 0, -1);
  for (int k = 1; k <= kForms; ++k) {
    const uint8_t colour = form_colour(k);
    conic_draw_form_icon(2 * k, k, colour);
    conic_draw_formula(2 * k, colour, k, 1);
  }
  conics_scroll_mark();
  const uint8_t c = form_colour(1) & 15;
  const uint8_t codes[3] = {kWhiteIndex, c, kMagentaCode};
  const uint8_t colours[3] = {c, kWhiteIndex, kWhiteIndex};
  disp_recolor_rect(kBandTop, kBandBottom, 0, 383, codes, colours, 3);
}

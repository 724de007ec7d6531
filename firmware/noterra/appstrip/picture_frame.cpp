// SHIFT+5 on a picture strip: the frame's line style and colour.
#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/dialogs/colour_style/colour_tables.h"
#include "firmware/noterra/appstrip/notr_appstrip.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"

namespace {
constexpr uint32_t kFrameKindAt = 550, kFrameColourAt = 551;
constexpr uint32_t kLineStyleTitle = 941, kLineColourTitle = 942;
constexpr uint8_t kNoColour = 0xFE, kDefaultStyle = 2;
// The colour row offers Clear (no frame) beside the eight colours; Auto
// means nothing for a frame.
constexpr uint16_t kAutoBit = 32768;
}  // namespace

void notr_picture_frame_settings() {
  const int32_t n = g_notr_state.cur_strip;
  if ((notr_strip_kind(n) & ~kNotrMemoBit) != kNotrKindPicture) return;
  const uint8_t* data = notr_strip_address(n);
  if (!data || notr_strip_size(n) < static_cast<int32_t>(kNotrFileStripSize)) return;
  const uint8_t kind = data[kFrameKindAt];
  StyleSettingRow rows[2] = {
      {kLineStyleTitle, EDIT_LINE_STYLE, kind ? kind : kDefaultStyle, 0},
      {kLineColourTitle, EDIT_COLOUR10, kind ? data[kFrameColourAt] : kNoColour, kAutoBit},
  };
  if (!popup_style_rows(rows, 2)) return;
  // The record keeps its size: the two bytes are written in place, so the
  // picture is never taken out of the document to change them.
  uint8_t* record = notr_strip_address(n);
  if (!record) return;
  const uint8_t colour = rows[1].value;
  record[kFrameColourAt] = colour;
  record[kFrameKindAt] = colour == kNoColour ? 0 : rows[0].value;
  g_notr_state.modified = 1;
}

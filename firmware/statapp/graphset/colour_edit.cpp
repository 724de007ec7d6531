// The line colours through the colour list (the ten-item list with Clear or
// Auto disabled where the row offers only the other), the area colours
// through the style list of two rows: the colour with Auto, and the shade.
#include "firmware/statapp/graphset/colour_edit.h"

#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/dialogs/colour_style/colour_tables.h"
#include "firmware/statapp/graphset/colour_fields.h"
#include "firmware/statapp/graphset/graph_types.h"

namespace {
// Disable bits of the ten-item list: its Auto and its Clear item.
constexpr uint32_t kNoAuto = 0x8000, kNoClear = 0x4000;
constexpr uint32_t kAreaTitle = 943, kShadeTitle = 944;  // "Area Color", "Paint Style"

void edit_area(uint8_t* ext, const StatColourField& f) {
  const uint8_t start = stat_colour_start(ext, f);
  StyleSettingRow rows[2] = {
      {kAreaTitle, EDIT_COLOUR10, start, static_cast<uint16_t>(kNoClear)},
      {kShadeTitle, EDIT_PAINT, static_cast<uint8_t>(stat_nibble(ext, f.extra_byte, f.extra_half) & kStatAreaLighter),
       0},
  };
  if (popup_style_rows(rows, 2) == 1) stat_area_store(ext, f, rows[0].value, rows[1].value);
}
}  // namespace

bool stat_colour_edit(uint8_t* ext, uint32_t code) {
  const StatColourField* f = stat_colour_field(code);
  if (!f) return false;
  if (f->style == SCS_AREA) {
    edit_area(ext, *f);
    return true;
  }
  if (f->style == SCS_LINE) ext[f->byte] &= static_cast<uint8_t>(~kStatGraphAutoBit);
  uint8_t chosen = stat_colour_start(ext, *f);
  if (f->style == SCS_GRAPH)
    popup_colour_select(0, &chosen, 1, kNoClear, 1);
  else if (f->style == SCS_BORDER)
    popup_colour_select(0, &chosen, 1, kNoAuto, 1);
  else
    popup_colour_select(0, &chosen, 0, 0, 1);
  stat_colour_store(ext, *f, chosen);
  return true;
}

// The describe handlers: a row's label and its current value as items.
#include <cstring>

#include "firmware/statapp/colours/colour_names.h"
#include "firmware/statapp/pplot_setup/pplot_row_values.h"
#include "firmware/statapp/pplot_setup/pplot_setup.h"
#include "firmware/statgraph/pictplot/items/pplot_state.h"
#include "firmware/statgraph/pictplot/markers/pplot_markers.h"

namespace {
constexpr int kPictureShape = 3;
constexpr uint8_t kBitsFormat = 3;  // one bit a pixel
// The characters of the shapes 0, 1, 2 and 4.
constexpr char kShapeChars[5][3] = {"\xE5\xA5", "\xE5\xA6", "\xE6\xA6", "", "\xE6\xAE"};

void message_item(PictSetupItem* item, int32_t message) {
  *item = PictSetupItem{};
  item->kind = PSI_MESSAGE;
  item->message = message;
}

void choice_value(int row, uint8_t stored, PictSetupItem* value) {
  const PplotRowValues& r = kPplotRowValues[row];
  // A stored value the row does not name shows as its first one.
  int32_t message = r.values[0].message;
  for (int k = 0; k < r.count; ++k)
    if (r.values[k].value == stored) message = r.values[k].message;
  message_item(value, message);
}

void shape_value(uint8_t shape, PictSetupItem* value) {
  *value = PictSetupItem{};
  if (shape == kPictureShape) {
    value->kind = PSI_PICTURE;
    value->picture = kPplotType3Picture;
    value->width = kPplotPictureWidth;
    value->height = kPplotPictureHeight;
    value->format = kBitsFormat;
    return;
  }
  value->kind = PSI_TEXT;
  std::memcpy(value->text, kShapeChars[shape < kPplotShapes ? shape : 0], 3);
}
}  // namespace

int pplot_setup_describe(int row, PictSetupItem* label, PictSetupItem* value) {
  *label = PictSetupItem{};
  *value = PictSetupItem{};
  if (row < 0 || row >= kPplotSetupRows) return 0;
  message_item(label, kPplotRowValues[row].label);
  const uint8_t stored = g_pplot_state ? g_pplot_state->settings[row] : 0;
  MsgText text;
  switch (kPictSetupRows[row].describe) {
    case PPLOT_ROW_COLOUR:
      message_item(value, stat_colour_message(stored));
      break;
    case PPLOT_ROW_SHAPE:
      shape_value(stored, value);
      break;
    case PPLOT_ROW_DISPLAY:
      value->kind = PSI_BAND;
      pplot_display_text(stored, &text);
      value->code_page = text.code_page;
      // At most 7 bytes ("Norm1/E", two-byte characters under a code page): a
      // message of the tables, never a token text.
      std::memcpy(value->text, text.text, strnlen(text.text, sizeof value->text - 1));  // bytes: a fixed message
      break;
    default:
      choice_value(row, stored, value);
  }
  return 0;
}

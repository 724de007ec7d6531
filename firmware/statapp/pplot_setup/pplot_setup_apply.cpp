// The apply handlers: a chosen F-key value stored in the running state,
// copied into the SETUP record and saved into "SETUP" of "@PICTPLT".
#include "firmware/kernel/setup_record.h"
#include "firmware/statapp/pplot_setup/pplot_row_values.h"
#include "firmware/statapp/pplot_setup/pplot_setup.h"
#include "firmware/statgraph/pictplot/items/pplot_items.h"
#include "firmware/statgraph/pictplot/markers/pplot_markers.h"

namespace {
constexpr uint8_t kCancelled = 255;
constexpr int kSketchColourRow = 4;
constexpr int kGridRow = 9, kAxesRow = 10;
constexpr uint32_t kStoredAsIs = 3;  // Grid's Line and Axes' Scale keep their value

bool offered(int row, uint32_t value) {
  for (const PplotSetupKey& k : kPictSetupRows[row].keys)
    if (k.action == kPplotKeyDeliver && k.value == value) return true;
  return false;
}

// The new byte of the row, or false when the choice does not count.
bool choose(int row, uint32_t value, uint8_t current, uint8_t* out) {
  switch (kPictSetupRows[row].apply) {
    case PPLOT_ROW_COLOUR: {
      if (!offered(row, value)) return false;
      const uint8_t c = pplot_choose_colour(current);
      *out = c;
      return c != kCancelled;
    }
    case PPLOT_ROW_SHAPE:
      // Values 1-5 select shapes 0-4, whether or not an F-key offers them.
      if (value < 1 || value > kPplotShapes) return false;
      *out = static_cast<uint8_t>(value - 1);
      return true;
    case PPLOT_ROW_DISPLAY:
      *out = current;
      return pplot_display_apply(out, value) != 0;
    default:
      if (!offered(row, value)) return false;
      const bool as_is = (row == kGridRow || row == kAxesRow) && value == kStoredAsIs;
      *out = static_cast<uint8_t>(as_is ? value : value - 1);
      return true;
  }
}
}  // namespace

int pplot_setup_apply(int row, uint32_t value) {
  if (!g_pplot_state || row < 0 || row >= kPplotSetupRows) return 0;
  uint8_t byte = 0;
  if (!choose(row, value, g_pplot_state->settings[row], &byte)) return 0;
  g_pplot_state->settings[row] = byte;
  const int target = kPplotRowValues[row].setup_byte;
  if (target >= 0) {
    // The Sketch Color in SETUP knows the codes 1-7 only.
    const bool keep = row != kSketchColourRow || (byte >= 1 && byte <= 7);
    g_setup_record[target] = keep ? byte : 0;
  }
  pplot_write_setup();
  return 1;
}

// "SETUP" of "@PICTPLT": Plot Color, Plot Type, Start and Step of the
// running Picture Plot screen.
#include <cstring>

#include "firmware/statgraph/pictplot/items/pplot_item_io.h"
#include "firmware/statgraph/pictplot/items/pplot_items.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"

void pplot_setup_record(uint8_t* out32, const PictPlotState& state) {
  std::memset(out32, 0, kPplotSetupSize);
  out32[kPplotSetupColourAt] = state.settings[PPLOT_PLOT_COLOUR];
  out32[kPplotSetupTypeAt] = state.settings[PPLOT_PLOT_TYPE];
  std::memcpy(out32 + kPplotSetupStartAt, state.start.bytes, 12);
  std::memcpy(out32 + kPplotSetupStepAt, state.step.bytes, 12);
}

void pplot_write_setup() {
  if (!g_pplot_state) return;
  uint8_t record[kPplotSetupSize];
  pplot_setup_record(record, *g_pplot_state);
  // Written in place: deleting first would lose the settings when the new
  // item cannot be made.
  const int c = pplot_find_item(kPplotSetupItem, kPplotSetupSize, nullptr)
                    ? pplot_write_item(kPplotSetupItem, record, 0, kPplotSetupSize)
                    : pplot_make_item(kPplotSetupItem, kPplotSetupSize, record);
  if (c) sgraph_report_error(PPLOT_NO_MEMORY);
}

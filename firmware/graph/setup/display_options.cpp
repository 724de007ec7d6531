// The graph settings of the SETUP record as the graph screen keeps them.
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"

namespace {
uint8_t setup(uint32_t byte) { return g_setup_record[byte]; }
uint8_t bit_if(bool on, int bit) { return on ? static_cast<uint8_t>(1u << bit) : 0; }
}  // namespace

int graph_arrangement() {
  if (kern_is_current_app("@TABLE") || kern_is_current_app("@RECUR")) return setup(kSetupTableDual) == 0 ? 3 : 0;
  switch (setup(kSetupDualScreen)) {
    case 0:
      return 1;
    case 1:
      return 2;
    case 2:
      return 3;
    default:
      return 0;
  }
}

int graph_label_mode() {
  switch (setup(kSetupAxes)) {
    case 1:
      return 1;
    case 3:
      return 2;
    default:
      return 0;
  }
}

void graph_load_display_options(GraphScreen* screen) {
  // In the order the settings have always been taken.
  uint8_t readout = setup(kSetupCoord) == 1 ? 0 : 1;
  uint8_t arrangement = setup(kSetupAngle) & 0x03;
  arrangement |= bit_if(setup(kSetupDrawType) == 1, 6);
  arrangement |= bit_if(setup(kSetupGraphFunc) != 1, 4);
  readout |= bit_if(setup(kSetupSimulGraph) == 0, 3);
  screen->flags = 0;
  arrangement |= bit_if(setup(kSetupDerivative) == 0, 7);
  readout |= bit_if(setup(kSetupLabel) == 0, 2);
  arrangement |= static_cast<uint8_t>(graph_arrangement() << 2);
  readout |= bit_if(setup(kSetupLocus) == 0, 4);
  readout |= bit_if(setup(kSetupDrawSpeed) == 1, 5);
  screen->readout = readout;
  screen->arrangement = arrangement;
  screen->line_style = gscr_sketch_style(setup(kSetupSketchLine));
  screen->colour = gscr_sketch_colour(setup(kSetupPlotColour));
  for (uint32_t& w : screen->table_view) w = 1;
}

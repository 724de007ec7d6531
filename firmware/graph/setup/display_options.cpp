// The graph settings of the SETUP record as the graph screen keeps them.
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"

namespace {
uint8_t setup(SetupByte byte) { return g_setup_record[byte]; }
uint8_t bit_if(bool on, int bit) { return on ? static_cast<uint8_t>(1u << bit) : 0; }
}  // namespace

int graph_arrangement() {
  // These two applications never reach the switch below: their own setting gives 3 when it is 0,
  // and 0 otherwise.
  if (kern_is_current_app("@TABLE") || kern_is_current_app("@RECUR")) return setup(SETUP_TABLE_DUAL) == 0 ? 3 : 0;
  switch (setup(SETUP_DUAL_SCREEN)) {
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
  switch (setup(SETUP_AXES)) {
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
  uint8_t readout = setup(SETUP_COORD) == 1 ? 0 : 1;
  // The byte is packed as angle in bits 0 and 1, the screen arrangement in bits 2 and 3, then
  // single settings in bits 4, 6 and 7. An arrangement of 3 adds 0x0C.
  uint8_t arrangement = setup(SETUP_ANGLE) & 0x03;
  arrangement |= bit_if(setup(SETUP_DRAW_TYPE) == 1, 6);
  arrangement |= bit_if(setup(SETUP_GRAPH_FUNC) != 1, 4);
  readout |= bit_if(setup(SETUP_SIMUL_GRAPH) == 0, 3);
  // This clears the whole flag word, including the reversal flags that vwin_setup sets, so calling
  // this after vwin_setup would lose them.
  screen->flags = 0;
  arrangement |= bit_if(setup(SETUP_DERIVATIVE) == 0, 7);
  readout |= bit_if(setup(SETUP_LABEL) == 0, 2);
  arrangement |= static_cast<uint8_t>(graph_arrangement() << 2);
  readout |= bit_if(setup(SETUP_LOCUS) == 0, 4);
  readout |= bit_if(setup(SETUP_DRAW_SPEED) == 1, 5);
  screen->readout = readout;
  screen->arrangement = arrangement;
  screen->line_style = gscr_sketch_style(setup(SETUP_SKETCH_LINE));
  screen->colour = gscr_sketch_colour(setup(SETUP_PLOT_COLOUR));
  for (uint32_t& w : screen->table_view) w = 1;
}

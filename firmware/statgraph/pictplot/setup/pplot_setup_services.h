#pragma once
// What Picture Plot's setup rows take from the dialogs above them: the
// colour list and the "Select Number" popup. The start-up list installs
// them; until then both count as cancelled.
#include <cstdint>

struct PplotSetupServices {
  // The colour list on `colour`: the chosen code, or 255 when cancelled.
  uint8_t (*choose_colour)(uint8_t colour);
  // Messages 438 and 439 and the prompt in a popup, one digit read: 0-9,
  // or negative when it was left.
  int (*select_number)(int32_t prompt);
};
void pplot_install_setup_services(const PplotSetupServices& services);

uint8_t pplot_choose_colour(uint8_t colour);

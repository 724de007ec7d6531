/*
 * Passes two dialog requests on through a table of function pointers, and answers for a missing
 * pointer with the value that means cancelled, 255 or -1.
 */
#include "firmware/statgraph/pictplot/setup/pplot_setup_services.h"

#include "firmware/statgraph/pictplot/setup/pplot_setup.h"

namespace {
PplotSetupServices g_setup{};
constexpr uint8_t kCancelled = 255;
constexpr int kLeft = -1;
}  // namespace

// The whole table is replaced, null pointers included.
void pplot_install_setup_services(const PplotSetupServices& services) { g_setup = services; }

uint8_t pplot_choose_colour(uint8_t colour) {
  return g_setup.choose_colour ? g_setup.choose_colour(colour) : kCancelled;
}

int pplot_select_digits(int32_t prompt) { return g_setup.select_number ? g_setup.select_number(prompt) : kLeft; }

// PLACEHOLDER for the Python application's entry until the application
// lands: registers an exit hook, clears the screen and shows the code of
// every key it reads in text row 2. Never returns.
#include <cstdio>
#include <cstring>

#include "firmware/kernel/kern_glue.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/menu/app_table.h"
#include "host/core/calc_ram.h"
#include "host/core/host_services.h"

namespace {
void placeholder_exit() {}
}  // namespace

// Weak: the Python application's own entry, when linked, takes its place.
__attribute__((weak)) void pyapp_main() {
  kern_set_exit_hook(placeholder_exit);
  g_kern_colour_request = 0x8010;
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  host_request_repaint();
  for (;;) {
    uint32_t code = 0;
    uint32_t is_char = key_read(&code, 0, nullptr);
    char line[32];
    std::snprintf(line, sizeof line, "%s %u     ", is_char ? "char" : "ctrl", code);
    for (int y = 24 + 2 * 24; y < 24 + 3 * 24; ++y)
      for (int x = 0; x < 384; ++x) kglue_write_pixel(x, y, 0xFFFF);
    kglue_print_row(0, 2, line);
    host_request_repaint();
  }
}

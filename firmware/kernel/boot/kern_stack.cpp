// The stack diagnostic of the test mode: peak use of both contexts since
// their last launch (the untouched 0x55 fill) and the free stack now.
#include <cstdio>
#include <cstring>

#include "firmware/kernel/boot/kernel.h"
#include "firmware/kernel/contexts/fiber.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "host/core/calc_ram.h"
#include "host/core/host_screen.h"

// Stacks grow down towards the base, so bytes still 0x55 there were not reached since the last
// fill; the first other byte ends the count. A fiber without a stack gives 0.
uint32_t kern_stack_untouched(int fiber) {
  const uint8_t* base = fiber_stack_base(fiber);
  size_t size = fiber_stack_size(fiber);
  uint32_t n = 0;
  while (base && n < size && base[n] == 0x55) ++n;
  return n;
}

void kern_stack_screen() {
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  char line[40];
  auto row = [](int r, const char* text) { kglue_print_row(0, r, text); };
  row(0, "[STACK/HEAP REMAIN]");
  const int rows[2] = {1, 2};
  const char* names[2] = {"MAIN 510 : ", "CHLD 500 : "};
  for (int f = 0; f < 2; ++f) {
    std::snprintf(line, sizeof line, "%s%u", names[f], kern_stack_untouched(f));  // ascii
    row(rows[f], line);
    kglue_print_row(20, rows[f], "P");
  }
  // Just the running context gets a current figure: row 4 for CHLD, row 3 for MAIN.
  int now_row = g_kern_context ? 4 : 3;
  std::snprintf(line, sizeof line, "%s%d", g_kern_context ? "CHLD     : " : "MAIN     : ", kern_stack_free());  // ascii
  row(now_row, line);
  kglue_print_row(20, now_row, "N");
  row(5, "HEAP    : --");
  row(6, "       (P:Peak N:Now)");
  row(7, "       QUIT  : [EXIT]");
  host_request_repaint();
  // Keys other than EXIT and QUIT, and reads that return nonzero, are dropped. The picture
  // underneath is not saved, so the caller has to redraw its own screen.
  for (;;) {
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr) == 0 && (code == KEY_EXIT || code == KEY_QUIT)) return;
  }
}

// The busy indicator: four frames at (360, 0) stepped once a second.
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "platform/clock.h"
#include "status_icons/status_icons.h"

namespace {
uint32_t g_frame = 0;
uint16_t g_second = 0;
// Set while frame 1 drawn by sbar_busy_show is still on the screen: a second
// show would snap a stepped indicator back to frame 1.
bool g_shown = false;

void draw_frame(uint32_t n) {
  const SbarIconImage& ic = kBusyFrames[(n >= 1 && n <= 3 ? n : 4) - 1];
  kglue_draw_nibbles(ic.data, 360, 0, ic.width, ic.height, 6);
}
}  // namespace

uint32_t sbar_busy_suppress = 0;

void sbar_busy_arm() {
  g_shown = false;
  g_frame = 1;
  g_second = 61;
}

uint32_t sbar_busy_frame() { return g_frame; }

void sbar_busy_show() {
  draw_frame(1);
  g_shown = true;
  g_sbar_dirty = 1;
}

bool sbar_busy_shown() { return g_shown; }

void sbar_busy_forget() { g_shown = false; }

void sbar_busy_show_once() {
  if (!g_shown) sbar_busy_show();
}

uint32_t sbar_busy_tick() {
  if (g_frame == 0) return 0;
  uint16_t second = static_cast<uint16_t>((plat_ticks_ms() & 0xFFFF) / 1000);
  if (second == g_second) return 0;
  g_second = second;
  g_frame = g_frame >= 4 ? 1 : g_frame + 1;
  return g_frame;
}

uint32_t sbar_busy_draw(uint32_t n) {
  g_sbar_dirty = 1;
  if (n == 0) return 1;
  draw_frame(n);
  return 0;
}

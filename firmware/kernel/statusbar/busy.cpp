// The busy indicator: four frames at (360, 0) stepped once a second.
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "host/core/host_message.h"
#include "platform/clock.h"
#include "status_icons/status_icons.h"

namespace {
constexpr uint32_t kBusyPaintEveryMs = 1000;
constexpr uint32_t kBusyPaintLastRow = 21;  // the status area's rows above its line
uint32_t g_frame = 0;
uint16_t g_second = 0;
// Set while frame 1 drawn by sbar_busy_show is still on the screen: a second
// show would snap a stepped indicator back to frame 1.
bool g_shown = false;

// The frame the host was last asked to show, and when.
uint32_t g_painted = 0;
uint32_t g_painted_at = 0;

// Draws the frame and, when it differs from the one the host shows, asks
// the host to paint the status rows: at most once a second, so that a long
// computation's own drawing shows with it and never floods the window.
void draw_frame(uint32_t n) {
  n = n >= 1 && n <= 3 ? n : 4;
  const SbarIconImage& ic = kBusyFrames[n - 1];
  kglue_draw_nibbles(ic.data, 360, 0, ic.width, ic.height, 6);
  const uint32_t now = plat_ticks_ms();
  if (n == g_painted || (g_painted != 0 && now - g_painted_at < kBusyPaintEveryMs)) return;
  g_painted = n;
  g_painted_at = now;
  HostRowRange rows{0, kBusyPaintLastRow};
  host_send_message(HM_REPAINT_ROWS, 0, reinterpret_cast<intptr_t>(&rows));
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

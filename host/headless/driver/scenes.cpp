/*
 * Two endless entries to run in place of the firmware, picked by name. One draws and traces each
 * key event it takes from the key bridge; the other only sleeps, so the idle count in headless_run
 * can reach its timeout.
 */
#include "host/headless/driver/scenes.h"

#include <cstring>
#include <string>

#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "host/core/host_screen.h"
#include "host/core/host_settings.h"
#include "host/core/key_queue.h"
#include "platform/clock.h"

namespace {
// Clipped at the right and bottom edges only; x0 and y0 must not be negative.
void fill_block(int x0, int y0, uint16_t colour) {
  for (int y = y0; y < y0 + 16 && y < kScreenHeight; ++y)
    for (int x = x0; x < x0 + 16 && x < kScreenWidth; ++x) {
      uint8_t* p = g_video_memory + (y * kScreenWidth + x) * 2;
      p[0] = static_cast<uint8_t>(colour >> 8);
      p[1] = static_cast<uint8_t>(colour);
    }
}

void echo_entry() {
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  host_trace_text(0, 0, "echo",
                  "start region=" + std::to_string(host_region.load()) +
                      " exam=" + std::to_string(host_exam_state.load()) +
                      " playback=" + std::to_string(host_eval_playback.load()) +
                      " python=" + std::to_string(host_builtin_python.load()));
  host_request_repaint();
  for (int k = 0;; ++k) {
    int32_t column, row;
    uint16_t code;
    key_bridge_wait(&column, &row, &code);
    // 24 blocks of 16 pixels fill a 384-pixel row: event 25 lands at x = 16, y = 40. Event 288
    // would start at y = 216, below the screen, so from there on events are only traced.
    int x = (k % 24) * 16, y = 24 + (k / 24) * 16;
    // Only the low bits fit the RGB565 fields: column 3, row 2, code 1 give 0x1841. Keys may share
    // a colour; the trace has the full values.
    uint16_t colour = static_cast<uint16_t>(((column & 31) << 11) | ((row & 63) << 5) | (code & 31));
    if (y < kScreenHeight) fill_block(x, y, colour);
    host_trace_text(x, y, "echo",
                    std::to_string(k) + " " + std::to_string(column) + "," + std::to_string(row) + "," +
                        std::to_string(code) + " t=" + std::to_string(plat_ticks_ms()));
    host_request_repaint();
  }
}

void stall_entry() {
  for (;;) plat_host_wait_ms(1000);
}
}  // namespace

FirmwareEntry headless_scene(const std::string& name) {
  if (name == "echo") return echo_entry;
  if (name == "stall") return stall_entry;
  return nullptr;
}

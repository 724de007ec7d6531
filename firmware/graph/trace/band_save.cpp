// The bottom band of the screen under the readouts: packed to the eight
// primary colours where nothing finer can be under it, else kept as it is.
#include <cstring>

#include "firmware/graph/trace/trace_readout.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/video_memory.h"
#include "host/core/host_message.h"

namespace {
constexpr int kBandRow = 192, kBandRows = 24;

// Null while there is no video memory; saving and restoring then do nothing.
uint8_t* band() { return g_video_memory ? g_video_memory + kBandRow * kScreenWidth * 2 : nullptr; }

}  // namespace

// Saving and restoring both ask this afresh, so the background setting and the current application
// must not change in between, or the buffer would be read in the wrong format.
bool gscr_band_packed() { return g_setup_record[SETUP_BACKGROUND] == 0 && !kern_is_current_app("@PICTPLT"); }

void gscr_save_area(uint8_t* buffer) {
  const uint8_t* b = band();
  if (!b) return;
  if (!gscr_band_packed()) {
    std::memcpy(buffer, b, kGscrBandBytes);
    return;
  }
  for (uint32_t k = 0; k < kGscrBandPacked; ++k) {
    // Pixels lie high byte first in video memory. Two of them, four bytes, become one buffer byte
    // with the left pixel's colour code in the upper half.
    const uint16_t p0 = static_cast<uint16_t>(b[4 * k] << 8 | b[4 * k + 1]);
    const uint16_t p1 = static_cast<uint16_t>(b[4 * k + 2] << 8 | b[4 * k + 3]);
    buffer[k] = static_cast<uint8_t>(colour_code(p0) << 4 | colour_code(p1));
  }
}

void gscr_restore_area(const uint8_t* buffer) {
  uint8_t* b = band();
  if (!b) return;
  if (!gscr_band_packed()) {
    std::memcpy(b, buffer, kGscrBandBytes);
  } else {
    for (uint32_t k = 0; k < kGscrBandPacked; ++k) {
      const uint16_t c0 = palette_colour(buffer[k] >> 4), c1 = palette_colour(buffer[k] & 15);
      b[4 * k] = static_cast<uint8_t>(c0 >> 8), b[4 * k + 1] = static_cast<uint8_t>(c0);
      b[4 * k + 2] = static_cast<uint8_t>(c1 >> 8), b[4 * k + 3] = static_cast<uint8_t>(c1);
    }
  }
  // The last row is inclusive: 192 + 24 - 1 = 215.
  HostRowRange rows{kBandRow, kBandRow + kBandRows - 1};
  host_send_message(HM_REPAINT_ROWS, 0, reinterpret_cast<intptr_t>(&rows));
}

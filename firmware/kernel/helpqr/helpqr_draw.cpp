// The symbol on the whole screen (status area included): 4 x 4 pixels a
// module, centred, white around it as the quiet zone.
#include "firmware/kernel/helpqr/helpqr.h"
#include "firmware/kernel/qr/qr.h"
#include "firmware/screen/video_memory.h"
#include "host/core/host_message.h"

namespace {
constexpr int kModulePixels = 4;
constexpr uint16_t kBlack = 0x0000;
}  // namespace

int help_qr_draw(int side, const uint8_t* matrix) {
  const int pixels = kModulePixels * side;
  if (side <= 0 || side > kQrMatrixSide || pixels > kScreenHeight) return -1;
  const int left = (kScreenWidth - pixels) / 2, top = (kScreenHeight - pixels) / 2;
  for (int row = 0; row < kScreenHeight; ++row)
    for (int x = 0; x < kScreenWidth; ++x) video_write(x, row, kWhite);
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c) {
      if (!(matrix[r * kQrMatrixSide + c] & kQrDark)) continue;
      for (int dy = 0; dy < kModulePixels; ++dy)
        for (int dx = 0; dx < kModulePixels; ++dx)
          video_write(left + kModulePixels * c + dx, top + kModulePixels * r + dy, kBlack);
    }
  host_send_message(HM_REPAINT);
  return 0;
}

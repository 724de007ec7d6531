// Clearing the work area from a text row down.
#include "firmware/graph/screens/graph_screens.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/video_memory.h"

namespace {
constexpr int kWhiteIndex = 7, kLastRow = 7, kBottom = 168;
}  // namespace

void clear_work_rows(int n) {
  if (n <= 1) {
    disp_clear_work_area(kWhiteIndex);
    return;
  }
  if (n > kLastRow) n = kLastRow;
  disp_clear_rect(0, 24 * (n - 1), 383, kBottom);
}

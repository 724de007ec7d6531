#include "firmware/geometry/ui/geo_screen_backup.h"

#include "firmware/screen/calcstring/calc_string.h"
#include "host/core/calc_ram.h"

namespace {
constexpr int32_t kFirstRow = 24;  // the first row below the status bar
static_assert(kGeoScreenBackupRowBytes == kScreenWidth * 2, "a row of RGB565 pixels");
static_assert(kFirstRow + kGeoScreenBackupRows <= kScreenHeight, "the drawing area lies on the screen");

// Static, not from the Geometry heap: the kernel empties that heap when
// another application starts, the backup must not dangle then.
alignas(16) uint8_t g_backup[kGeoScreenBackupRows * kGeoScreenBackupRowBytes];
}  // namespace

void geo_screen_backup_save() {
  if (!g_video_memory) return;
  str_mem_copy(g_backup, g_video_memory + kFirstRow * kGeoScreenBackupRowBytes, sizeof g_backup);
}

const uint8_t* geo_screen_backup() { return g_backup; }

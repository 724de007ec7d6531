// The bottom band of the graph area around a key wait.
#include <cstring>

#include "firmware/screen/video_memory.h"
#include "firmware/statapp/graph/stat_dgraph_band.h"
#include "host/core/calc_ram.h"

namespace {
constexpr uint32_t kBandAt = (kWorkTop + 168) * kScreenWidth * 2;
}

void stat_dgraph_band_save(StatDgraphBand* band) {
  if (g_video_memory) std::memcpy(band->pixels, g_video_memory + kBandAt, sizeof band->pixels);
}

void stat_dgraph_band_restore(const StatDgraphBand* band) {
  if (g_video_memory) std::memcpy(g_video_memory + kBandAt, band->pixels, sizeof band->pixels);
}

#pragma once
// The bottom band of the graph area (work rows 168-191, where the
// function-key bar and the value line meet), saved before a key wait and
// put back after it.
#include <cstdint>

constexpr uint32_t kStatDgraphBandBytes = 384u * 24u * 2u;  // 18,432
struct StatDgraphBand {
  uint8_t pixels[kStatDgraphBandBytes];
};
void stat_dgraph_band_save(StatDgraphBand* band);
void stat_dgraph_band_restore(const StatDgraphBand* band);

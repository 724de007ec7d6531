// The table of named capture rectangles.
#include "host/keylog/capturefile/capture_areas.h"

#include <vector>

namespace {
struct CaptureArea {
  std::u16string name;
  int32_t corners[4];
};
// Left empty: how areas are named and stored is not settled.
const std::vector<CaptureArea> kAreas;
}  // namespace

bool player_find_area(const std::u16string& name, int32_t corners[4]) {
  for (const CaptureArea& area : kAreas) {
    if (area.name != name) continue;
    for (int i = 0; i < 4; ++i) corners[i] = area.corners[i];
    return true;
  }
  return false;
}

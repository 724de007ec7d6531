// orvantis-probe face: the face library's pictures, key places and keyboard
// table as the simulator sees them through its six functions.
#include <cstdio>
#include <cstdlib>

#include "face/pellin.h"
#include "tools/orvantis-probe/probe.h"

namespace {
int face(const ProbeArgs& args) {
  if (!args.empty()) return probe_usage("face");
  for (uint32_t f : {1u, 0u}) {
    uint16_t base = static_cast<uint16_t>(GetResourceID(f, 0, 1));
    PellinBitmap* bm = nullptr;
    LoadBitmapData(base, &bm);
    std::printf("BASE %u %u %u %u\n", f, base, bm ? bm->width : 0, bm ? bm->height : 0);
    std::free(bm);
    for (uint32_t part = 1; part <= 50; ++part) {
      uint32_t normal = GetResourceID(f, part, 1), pressed = GetResourceID(f, part, 0);
      int32_t x = 0, y = 0, w = 0, h = 0;
      GetBitmapSize(static_cast<uint16_t>(normal), &x, &y, &w, &h);
      std::printf("PART %u %u %u %u %d %d %d %d 0x%02x\n", f, part, normal, pressed, x, y, w, h,
                  GetKIKO(part - 1) & 0xFF);
    }
  }
  uint8_t key = 0;
  for (uint32_t c = 1; c <= 255; ++c)
    if (GetKeyboardInfo(c, 0, &key)) std::printf("CHAR %u 0x%02x\n", c, key);
  for (uint32_t vk = 1; vk <= 255; ++vk)
    if (GetKeyboardInfo(0, vk, &key)) std::printf("VK %u 0x%02x\n", vk, key);
  return 0;
}
ProbeCommand reg("face", face, "(no arguments)");
}  // namespace

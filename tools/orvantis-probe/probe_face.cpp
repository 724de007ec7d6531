// orvantis-probe face: the face library's pictures, key places and keyboard
// table as the simulator sees them through its six functions.
//   face: every picture, part and table record
//   face hit FACE X Y [X Y]...: "PART p COL ROW" for the key under each point,
//   or "none"; "-" for the points reads "X Y" lines from standard input
#include <cstdio>
#include <cstdlib>

#include "face/pellin.h"
#include "host/keylog/keyboard/face_parts.h"
#include "tools/orvantis-probe/probe.h"

namespace {
bool small_number(const std::string& s, long& out) {
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 10);
  return !s.empty() && *end == 0 && out >= -100000 && out <= 100000;
}

// hit FACE X Y [X Y]... or hit FACE - ("X Y" lines): one answer a point.
int hit(const ProbeArgs& args) {
  long f;
  if (args.size() < 3 || !small_number(args[1], f) || (f != 0 && f != 1)) return probe_usage("face");
  ProbeArgs words;
  if (args.size() == 3 && args[2] == "-") {
    for (const std::string& line : probe_inputs({"-"})) {
      size_t space = line.find(' ');
      if (space == std::string::npos) return probe_usage("face");
      words.push_back(line.substr(0, space));
      words.push_back(line.substr(space + 1));
    }
  } else {
    words.assign(args.begin() + 2, args.end());
  }
  if (words.empty() || words.size() % 2) return probe_usage("face");
  for (size_t i = 0; i < words.size(); i += 2) {
    long x, y;
    if (!small_number(words[i], x) || !small_number(words[i + 1], y)) return probe_usage("face");
    FacePart p;
    if (face_walk_parts(static_cast<int>(f), FACE_HIT, static_cast<int>(x), static_cast<int>(y), &p))
      std::printf("PART %d %d %d\n", p.number, p.column, p.row);
    else
      std::printf("none\n");
  }
  return 0;
}

int face(const ProbeArgs& args) {
  if (!args.empty() && args[0] == "hit") return hit(args);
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
ProbeCommand reg("face", face, "(no arguments) | hit FACE X Y [X Y]... | hit FACE -");
}  // namespace

// Picture files from the command line:
//   picture --documents D write NAME W H DEPTH RAW   `result <code>`
//     writes storage file NAME (relative to the storage root) with one
//     compressed image block (kind word 1) from host file RAW
//   picture --documents D read NAME OUT               `result <code>`
//     reads the image block into a screen-sized buffer; on 0 the raw image
//     goes to host file OUT
//   picture --documents D bmp RAW FULL NAME           `result <code>`
//     the capture's bitmap of a screen file (probe_capture.cpp)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "firmware/picture/pict.h"
#include "platform/fs.h"
#include "tools/orvantis-probe/probe.h"
#include "tools/orvantis-probe/probe_storage.h"

int probe_picture_bmp(const ProbeArgs& args);  // probe_capture.cpp

namespace {
bool number(const std::string& s, long& out) {
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 0);
  return !s.empty() && !*end;
}

std::vector<StorageUnit> storage_path(const std::string& name) {
  std::string text = "\\\\fls0\\" + name;
  for (char& c : text)
    if (c == '/') c = '\\';
  return fls_path_from_text(text);
}

int write_picture(const ProbeArgs& args) {
  long w = 0, h = 0, depth = 0;
  if (args.size() != 6 || !number(args[2], w) || !number(args[3], h) || !number(args[4], depth) || w < 0 ||
      h < 0 || w > 0xFFFF || h > 0xFFFF || depth < 0 || depth > 0xFFFF)
    return probe_usage("picture");
  std::ifstream f(args[5], std::ios::binary);
  if (!f) return probe_usage("picture");
  std::string raw((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  uint32_t need = pict_raw_size(static_cast<uint32_t>(w), static_cast<uint32_t>(h), static_cast<uint32_t>(depth));
  // A short raw file is a bad argument, not a picture.
  if (raw.size() < need) return probe_usage("picture");
  auto path = storage_path(args[1]);
  int r = pict_write_image_file(path.data(), static_cast<uint16_t>(w), static_cast<uint16_t>(h),
                                static_cast<uint16_t>(depth), 1, 1, reinterpret_cast<const uint8_t*>(raw.data()));
  std::printf("result %d\n", r);
  return 0;
}

int read_picture(const ProbeArgs& args) {
  if (args.size() != 3) return probe_usage("picture");
  auto path = storage_path(args[1]);
  StorageHandle h = fls_open(path.data(), 1);
  int r = h;
  if (h >= 0) {
    std::vector<uint8_t> screen(kPictScreenBytes, 0);
    PictBlockHeader block{};
    r = pict_read_pixels_1(h, screen.data());
    uint32_t raw = 0;
    if (r == 0 && pict_read_block_1(h, &block) == 0)
      raw = pict_raw_size(static_cast<uint32_t>(pict_block_width(&block, 0)),
                          static_cast<uint32_t>(pict_block_height(&block, 0)), block.depth);
    fls_close(h);
    if (r == 0 && plat_write_file_atomic(args[2], screen.data(), raw) != 0) r = FLS_WRITE_FAILED;
  }
  std::printf("result %d\n", r);
  return 0;
}

int picture(const ProbeArgs& in) {
  ProbeArgs args = in;
  if (!probe_storage_documents(args) || args.empty()) return probe_usage("picture");
  if (args[0] == "write") return write_picture(args);
  if (args[0] == "read") return read_picture(args);
  if (args[0] == "bmp") return probe_picture_bmp(args);
  return probe_usage("picture");
}

ProbeCommand reg_picture("picture", picture,
                         "--documents D write NAME W H DEPTH RAW | --documents D read NAME OUT | --documents D bmp RAW FULL NAME");
}  // namespace

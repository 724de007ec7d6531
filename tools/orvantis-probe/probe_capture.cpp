// The screen capture's bitmap writer from the command line:
//   picture --documents D bmp RAW FULL NAME   `result <code>`
//     puts the 165,888-byte screen file RAW (RGB565, high byte first, rows
//     of 768 bytes) into the video memory, sets the full-colour flag to FULL
//     (1 or 0) and writes storage file NAME (relative to the storage root)
//     through bmp_write_screen; code 0 when written, 42 when a write failed,
//     72 when the file did not open.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "firmware/capture/capture.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/storage/fls/fls_replace.h"
#include "host/core/calc_ram.h"
#include "tools/orvantis-probe/probe.h"

int probe_picture_bmp(const ProbeArgs& args) {
  if (args.size() != 4 || (args[2] != "0" && args[2] != "1")) return probe_usage("picture");
  std::ifstream f(args[1], std::ios::binary);
  if (!f) return probe_usage("picture");
  std::string raw((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (raw.size() != kVideoMemorySize || !calc_memory_create()) return probe_usage("picture");
  std::memcpy(g_video_memory, raw.data(), kVideoMemorySize);
  g_kern_full_colour = args[2] == "1" ? 1 : 0;
  std::string text = "\\\\fls0\\" + args[3];
  for (char& c : text)
    if (c == '/') c = '\\';
  auto path = fls_path_from_text(text);
  // Written whole in place of any older file, as the capture does.
  StorageReplace file;
  int r = 0;
  if (fls_replace_open(path.data(), &file) != 0) {
    r = 42;
  } else if (!bmp_write_screen(file.handle)) {
    fls_replace_abandon(&file);
    r = 42;
  } else if (fls_replace_commit(&file) != 0) {
    r = 42;
  }
  std::printf("result %d\n", r);
  return 0;
}

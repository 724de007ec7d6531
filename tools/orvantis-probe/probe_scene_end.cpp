// What a scene leaves when the keys given are used up: the --image file of
// the scenes that write it there, and the --state-at-end file (main memory
// and the SETUP record as the user left them, whichever screen waits).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "host/core/calc_ram.h"
#include "host/headless/driver/run.h"
#include "platform/fs.h"
#include "tools/orvantis-probe/probe.h"

namespace {
bool g_image_at_end = false;

bool write_at_end() {
  if (g_image_at_end) probe_scene_write_image();
  const std::string& state = probe_scene_state_at_end();
  if (!state.empty()) {
    std::vector<uint8_t> bytes(kMmSize + kSetupSize);
    std::memcpy(bytes.data(), mm_area(), kMmSize);
    std::memcpy(bytes.data() + kMmSize, g_setup_record, kSetupSize);
    if (plat_write_file_atomic(plat_link_target(state), bytes.data(), bytes.size()) != 0)
      std::fprintf(stderr, "cannot write %s\n", state.c_str());
  }
  return false;  // no further key
}
}  // namespace

std::string& probe_scene_state_at_end() {
  static std::string path;
  return path;
}

void probe_scene_write_image_at_end() {
  g_image_at_end = true;
  probe_scene_write_at_end();
}

void probe_scene_write_at_end() { headless_set_after_items(write_at_end); }

// orvantis-probe scene proglist [--load IMG] [--image OUT] <headless
// options>: the program list on a formatted (or loaded) main memory until it
// returns ("proglist -> R"); main memory is written to OUT whenever the list
// waits with no key left, and at the end. Also the program list's boxes in
// the call table.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/python/proglist/proglist.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "host/core/calc_ram.h"
#include "host/core/host_screen.h"
#include "host/core/key_queue.h"
#include "platform/fs.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/probe.h"

namespace {
void write_image() {
  if (probe_scene_image().empty()) return;
  if (probe_write_image(probe_scene_image()) != 0)
    std::fprintf(stderr, "proglist: cannot write %s\n", probe_scene_image().c_str());
}

// Before every key wait: once the keys given are used up, main memory is
// as the user left it.
void at_key_wait() {
  if (key_queue_count() == 0) write_image();
}

bool load_image() {
  const std::string& load = probe_scene_load();
  if (load.empty()) return mm_format() == MM_OK;
  std::ifstream in(load, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() != kMmSize) {
    std::fprintf(stderr, "proglist: %s is not a %u-byte image\n", load.c_str(), kMmSize);
    return false;
  }
  std::copy(bytes.begin(), bytes.end(), mm_area());
  mm_image_written();
  return true;
}

void proglist_entry() {
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  msg_set_language(0);
  for (int16_t i = 0; i < static_cast<int16_t>(kSetupSize); ++i) g_setup_record[i] = setup_default_byte(i);
  if (load_image()) {
    key_set_wait_hooks(at_key_wait, nullptr);
    PyListWindow w{};
    uint32_t r = pyapp_program_list(&w);
    std::printf("proglist -> %u\n", r);
    std::fflush(stdout);
    key_set_wait_hooks(nullptr, nullptr);
    write_image();
  }
  for (;;) {
    uint32_t code = 0;
    key_read(&code, 0, nullptr);
  }
}

FirmwareEntryFn prepare(const ProbeArgs& own) { return own.empty() ? proglist_entry : nullptr; }
ProbeScene reg_scene("proglist", prepare, "[--load IMG] [--image OUT] [headless options]");

CallRegister r_confirm("pyapp_confirm_program_delete", [](CallArgs& a) {
  int32_t kind;
  if (!a.i32(kind) || !a.end()) return false;
  a.result_int(pyapp_confirm_program_delete(kind));
  return true;
}, "KIND");

CallRegister r_result_box("pyapp_transfer_result_box", [](CallArgs& a) {
  int32_t kase, kind;
  char *text, *extra;
  if (!a.i32(kase) || !a.text(text) || !a.text(extra) || !a.i32(kind) || !a.end()) return false;
  a.result_int(pyapp_transfer_result_box(kase, text, extra, kind));
  return true;
}, "CASE TEXT EXTRA KIND");

CallRegister r_transfer_error("pyapp_transfer_error", [](CallArgs& a) {
  int32_t code;
  if (!a.i32(code) || !a.end()) return false;
  pyapp_transfer_error(code);
  a.result_int(0);
  return true;
}, "CODE");
}  // namespace

// orvantis-probe scene popup CALL... <headless options>: runs calls of the
// probe's call table on the firmware thread (boxes take their keys from
// --keys), then waits for keys for ever, so --shot and --trace show the end
// state. Messages are in English. With --load the main-memory image is read
// first; with --image it is written once the calls have run. Calls may also
// follow the headless options. With --app FOLDER the calls run on the
// application fiber (its own stack, as a started application has it) with
// FOLDER as the running application's folder.
#include <cstdio>
#include <cstring>
#include <fstream>

#include "firmware/kernel/contexts/fiber.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"
#include "host/core/host_screen.h"
#include "platform/fs.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/probe.h"

void probe_scene_start(bool reset) {
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  msg_set_language(0);  // English texts, whatever the region
  // The SETUP record as after a reset (insert mode for typed input).
  for (int16_t i = 0; i < static_cast<int16_t>(kSetupSize); ++i) g_setup_record[i] = setup_default_byte(i);
  // Main memory as the boot leaves it: formatted when it does not check.
  uint32_t at = 0;
  if (reset || mm_check(&at) != 0) var_reset_all();
  if (!probe_scene_load().empty()) {
    std::ifstream in(probe_scene_load(), std::ios::binary);
    in.read(reinterpret_cast<char*>(mm_area()), kMmSize);
    mm_image_written();
    if (in.gcount() != static_cast<std::streamsize>(kMmSize)) {
      std::fprintf(stderr, "%s is not a %u-byte image\n", probe_scene_load().c_str(), kMmSize);
      probe_scene_bad_arguments();
      var_reset_all();
    }
  }
}

void probe_scene_write_image() {
  // One replacement, as `mem --image` writes: a failed write keeps any old image.
  if (!probe_scene_image().empty() && probe_write_image(probe_scene_image()) != 0)
    std::fprintf(stderr, "cannot write %s\n", probe_scene_image().c_str());
}

int ProbeSceneSetup::take(const ProbeArgs& own, size_t* i) {
  const bool option = own[*i] == "--lang" || own[*i] == "--set";
  if (!option || *i + 1 >= own.size()) return 0;
  const std::string& v = own[++*i];
  if (own[*i - 1] == "--set") {
    std::pair<int, int> p;
    if (!probe_setup_pair(v, &p)) return -1;
    sets.push_back(p);
    return 1;
  }
  if (v.size() != 1 || v[0] < '0' || v[0] > '7') return -1;
  language = v[0] - '0';
  return 1;
}

void ProbeSceneSetup::apply() const {
  msg_set_language(language);
  for (const auto& [n, v] : sets) g_setup_record[n] = static_cast<uint8_t>(v);
}

void probe_scene_finish() {
  std::fflush(stdout);
  probe_scene_write_image();
  for (;;) {
    uint32_t code = 0;
    key_read(&code, 0, nullptr);
  }
}

void probe_scene_run_calls(const ProbeArgs& calls, bool reset, const std::vector<std::pair<int, int>>& sets,
                           int (*run)(const std::string&), void (*set_up)()) {
  probe_scene_start(reset);
  for (const auto& [n, v] : sets) g_setup_record[n] = static_cast<uint8_t>(v);
  if (set_up) set_up();
  for (const auto& c : calls) {
    if ((run ? run : call_run)(c) != 0) {
      probe_scene_bad_arguments();
      break;
    }
    std::fflush(stdout);
  }
  probe_scene_finish();
}

namespace {
ProbeArgs& calls() {
  static ProbeArgs c;
  return c;
}
std::string& app() {
  static std::string a;
  return a;
}

void app_fiber_entry(uint32_t) {
  std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "%s", app().c_str());
  probe_scene_run_calls(calls(), false);
}
// The system fiber starts the application fiber, which never comes back.
void main_fiber_entry(uint32_t) { fiber_jump_base(FIBER_CHLD, app_fiber_entry, 0); }

void popup_entry() {
  if (app().empty())
    probe_scene_run_calls(calls(), false);
  else
    fiber_run(main_fiber_entry);
}

FirmwareEntryFn prepare_popup(const ProbeArgs& own) {
  calls().clear();
  app().clear();
  for (size_t i = 0; i < own.size(); ++i) {
    if (own[i] == "--app") {
      if (i + 1 >= own.size() || own[i + 1].empty() || own[i + 1].size() >= sizeof g_kern_app_folder) return nullptr;
      app() = own[++i];
      continue;
    }
    if (!call_known(own[i])) {
      std::fprintf(stderr, "unknown call: %s\n", own[i].c_str());
      return nullptr;
    }
    calls().push_back(own[i]);
  }
  return popup_entry;
}
ProbeScene reg_popup("popup", prepare_popup, "CALL... [--app FOLDER] [headless options]");
ProbeSceneOptions reg_popup_options("popup", {"--app"});
}  // namespace

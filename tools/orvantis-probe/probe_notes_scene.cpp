// orvantis-probe scene notes [--load IMG] [--image OUT] [--set N=V]...
// [--lang L] [--break-at-poll N] [headless options]: the Notes strip as the
// kernel runs it.
// Main memory formatted (or loaded from IMG) and the SETUP record after a
// reset with the --set bytes over it; then strip kind 10 variant 0 is
// launched through kern_launch_strip (mode 0), so that the notebook's entry
// runs in the application context. Main memory goes to OUT whenever the
// notebook waits with no key left. --break-at-poll N presses AC/ON at the
// Nth break poll of the run (a Break in the middle of a long calculation).
#include <cstdlib>
#include <cstring>
#include <string>

#include "firmware/kernel/contexts/fiber.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/main_menu/app_table.h"
#include "firmware/noterra/notrswitch/notrswitch.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "host/core/key_queue.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/probe.h"

namespace {
constexpr uint16_t kNotesKind = 10;

ProbeSceneSetup& setup() {
  static ProbeSceneSetup s;
  return s;
}
long g_break_at_poll = 0;  // 0: never

// Once the keys given are used up, main memory is as the user left it.
void at_key_wait() {
  if (key_queue_count() == 0) probe_scene_write_image();
}

void main_fiber_entry(uint32_t) {
  probe_scene_start(probe_scene_load().empty());
  setup().apply();
  expr_break_at_poll(g_break_at_poll);
  mm_create_folder("@NOTR", nullptr);
  mm_create_folder("@ROVUV", nullptr);
  key_set_wait_hooks(at_key_wait, nullptr);
  StripDescriptor notes = {kNotesKind, 0, "@NOTR", 0, nullptr, nullptr};
  kern_launch_strip(&notes, 0);
  // The notebook never returns by itself; a refused launch ends here.
  key_set_wait_hooks(nullptr, nullptr);
  probe_scene_finish();
}

void notes_entry() { fiber_run(main_fiber_entry); }

FirmwareEntryFn prepare_notes(const ProbeArgs& own) {
  setup() = {};
  g_break_at_poll = 0;
  for (size_t i = 0; i < own.size(); ++i) {
    if (own[i] == "--break-at-poll" && i + 1 < own.size()) {
      char* end = nullptr;
      g_break_at_poll = std::strtol(own[++i].c_str(), &end, 10);
      if (own[i].empty() || *end || g_break_at_poll < 1) return nullptr;
      continue;
    }
    const int taken = setup().take(own, &i);
    if (taken <= 0) return nullptr;
  }
  return notes_entry;
}
ProbeScene reg_scene("notes", prepare_notes,
                     "[--load IMG] [--image OUT] [--set N=V]... [--lang L] [--break-at-poll N] [headless options]");
ProbeSceneOptions reg_options("notes", {"--set", "--lang", "--break-at-poll"});
}  // namespace

// orvantis-probe scene menu [--load IMG] [--image OUT] <headless options>:
// the whole simulator from its start, as orvantis-headless runs it, on the
// main memory of IMG (else a formatted one). The RAM signature is in place,
// so the start is a warm one and keeps a main memory that checks. Main
// memory goes to OUT once the keys given are used up.
#include "firmware/boot/install_list.h"
#include "firmware/kernel/boot/kernel.h"
#include "tools/orvantis-probe/probe.h"

namespace {
void menu_entry() {
  kern_cold_defaults();  // writes the RAM signature
  probe_scene_start(probe_scene_load().empty());
  kern_thread_entry();
}

FirmwareEntryFn prepare_menu(const ProbeArgs& own) {
  if (!own.empty()) return nullptr;
  probe_scene_write_image_at_end();
  return menu_entry;
}
ProbeScene reg_menu("menu", prepare_menu, "[--load IMG] [--image OUT] [headless options]");
}  // namespace

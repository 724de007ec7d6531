// orvantis-probe scene language L <headless options>: the whole simulator in
// message language L (0..7), as the System application's language choice
// leaves it: the RAM that outlives a start holds the language and a formatted
// main memory, so the start keeps the language. The reset notice is shown in
// that language first (MENU closes it), then the kernel starts.
#include <cstdlib>

#include "firmware/boot/install_list.h"
#include "firmware/kernel/boot/kernel.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/storage/vars/vars.h"
#include "tools/orvantis-probe/probe.h"

namespace {
int32_t g_scene_language = 0;

void language_entry() {
  kern_cold_defaults();  // writes the RAM signature
  var_reset_all();       // a main memory the start's check accepts
  msg_set_language(g_scene_language);
  kern_reset_notice(2);
  kern_thread_entry();
}

FirmwareEntryFn prepare_language(const ProbeArgs& own) {
  char* end = nullptr;
  if (own.size() != 1) return nullptr;
  long language = std::strtol(own[0].c_str(), &end, 10);
  if (*end || language < 0 || language > 7) return nullptr;
  g_scene_language = static_cast<int32_t>(language);
  return language_entry;
}
ProbeScene reg_language("language", prepare_language, "L [headless options]");
}  // namespace

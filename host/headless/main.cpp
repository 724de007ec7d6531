// orvantis-headless: the simulator without a window (manual: host/headless/README.md).
#include <unistd.h>

#include <cstdio>

#include "firmware/boot/install_list.h"
#include "host/headless/driver/run.h"
#include "host/keylog/firmware_sources/firmware_sources.h"
#include "host/typing/pc_typing.h"

int main(int argc, char** argv) {
  key_set_typing_hooks(pc_typing_hooks());  // --type follows the window's typing rules
  keylog_set_sources(keylog_firmware_sources());
  int status = headless_main(argc, argv, 1, kern_thread_entry);
  // The firmware thread is still running: leave without running destructors.
  std::fflush(nullptr);
  _exit(status);
}

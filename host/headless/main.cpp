// orvantis-headless: the simulator without a window (see README).
#include <unistd.h>

#include <cstdio>

#include "host/headless/driver/run.h"
#include "host/headless/driver/scenes.h"

int main(int argc, char** argv) {
  // Until the kernel boots here, the echo scene stands in for the firmware.
  int status = headless_main(argc, argv, 1, headless_scene("echo"));
  // The firmware thread is still running: leave without running destructors.
  std::fflush(nullptr);
  _exit(status);
}

// Every harness runs on the virtual clock: a box or screen that waits for a
// key then only waits for the key, not for a poll pause of real time
// between looks at the queue, and a pause costs no time at all. Linked into
// each harness as an object, so no harness can leave it out.
#include "platform/clock.h"

namespace {
[[maybe_unused]] const bool g_virtual_clock = [] {
  plat_clock_set_mode(ClockMode::Virtual);
  return true;
}();
}  // namespace

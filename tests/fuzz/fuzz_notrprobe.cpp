// A Noterra document file asked by the browser's two probes: whether a
// strip carries a memo, and which strip kinds occur.
#include <cstdlib>

#include "firmware/noterra/probe/notr_probe.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_put("d.g3e", data, size);
  static const auto path = fuzz_path("\\\\fls0\\d.g3e");
  const int32_t memo = notr_file_has_memo(path.data());
  const int32_t flags = notr_file_strip_flags(path.data());
  if (memo != 0 && memo != -1 && memo != 23 && memo != 43) std::abort();
  if (flags != -1 && (flags & ~(kNotrProbeHasMemo | kNotrProbeHasPicture)) != 0) std::abort();
  // Both read the same directory: a memo found by one is found by the other.
  if ((memo == 0) != (flags >= 0 && (flags & kNotrProbeHasMemo) != 0)) std::abort();
  return 0;
}

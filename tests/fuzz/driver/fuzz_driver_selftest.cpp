// A harness with two planted faults, for the driver's own check: a byte
// 0xA5 anywhere reads past a heap block (found by the sanitizer), and an
// input starting "hang" never returns.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 4 && std::memcmp(data, "hang", 4) == 0)
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0xA5) {
      std::vector<uint8_t> block(1);
      volatile size_t beyond = 1 + i;  // opaque to the compiler's bounds warning
      volatile uint8_t past = block.data()[beyond];
      (void)past;
    }
  }
  return 0;
}

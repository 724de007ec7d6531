#include "tests/fuzz/fuzz_memory_start.h"

#include <cstring>
#include <vector>

#include "firmware/kernel/sysstate/letter_values.h"
#include "firmware/number/workblock/work_blocks.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"

void fuzz_memory_start(void (*setup)()) {
  static std::vector<uint8_t> start;
  if (start.empty()) {
    var_reset_all();
    if (setup) setup();
    start.assign(mm_area(), mm_area() + kMmSize);
    return;
  }
  // var_reset_all but the application folders: the copy holds them.
  var_work_slots_forget();
  var_current_clear();
  for (auto& slot : g_letter_vars) std::memset(slot, 0, 12);
  mm_format();  // counts as a move for readers of stored text, as a reset does
  std::memcpy(mm_area(), start.data(), start.size());
  mm_image_written();
}

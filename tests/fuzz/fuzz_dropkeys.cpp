// A script file dropped on the window: read character by character and
// typed through the key table or as calculator codes until the typing ends.
// Every key must be a case position or a code-only event; the count of
// characters not typed is told at most once. A rough editor behind the keys
// (a key that is no shift a cell, EXE a new line, 255 cells and 300 lines)
// refuses what its limits do not take, as the script editor does.
#include <cstdlib>

#include "host/keylog/dropkeys/input_key_from_file.h"
#include "host/keylog/keylog_tool.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_put("drop.py", data, size);
  bool timers[2] = {false, false};
  InputKeyHost h;
  h.start_timer = [&](int id, int) { timers[id == kTimerDropStep] = true; };
  h.kill_timer = [&](int id) { timers[id == kTimerDropStep] = false; };
  h.queued_keys = [] { return 0u; };
  uint32_t refused = 0;
  int lines = 1, cells = 0;
  h.refused = [&] { return refused; };
  int boxes = 0;
  h.box = [&](const std::string&, const std::string&) { ++boxes; };
  InputKeyFromFile input(h);
  size_t keys = 0;
  KeyLogHost k;
  k.post_key = [&](int32_t column, int32_t row, uint16_t code, uint32_t) {
    const bool code_only = column == -1 && row == -1 && code != 0;
    if (!code_only && (code != 0 || column < 1 || column > 7 || row < 1 || row > 12)) std::abort();
    ++keys;
    const bool shift =
        (column == 7 && (row == 8 || row == 9)) || (column == 3 && row == 10) || (column == 4 && row == 10);
    if (column == 3 && row == 2) {
      refused += lines == 300;
      cells = lines == 300 ? cells : 0;
      lines += lines < 300;
    } else if (!shift) {
      refused += cells == 255;
      cells += cells < 255;
    }
    return 1u;
  };
  KeyLogTool tool(k);
  tool.keylog_on_idle();
  input.inputkey_on_drop({fuzz_storage_root() + "/drop.py"});
  // At most 15 keys a byte, each step types one key or ends a byte.
  const size_t limit = 17 * (size + 1);
  for (size_t step = 0; step < limit && (timers[0] || timers[1]); ++step) {
    if (timers[1])
      input.keylog_drop_step(tool);
    else
      input.keylog_drop_start();
  }
  if (timers[0] || timers[1] || keys > 15 * size || boxes > 1) std::abort();
  return 0;
}

// A script file dropped on the window: read character by character and
// typed as code-only events until the typing ends. Every key must be a
// character's code (-1,-1) or the file's start or end (-2,-2), the start
// first and the end last; the count of characters not typed is told at
// most once. A rough editor behind the keys (a character a cell, code 13 a
// new line, 255 cells and 300 lines) refuses what its limits do not take,
// as the script editor does.
#include <cstdlib>

#include "firmware/screen/charset_map.h"
#include "host/core/key_typing.h"
#include "host/keylog/dropkeys/input_key_from_file.h"
#include "host/keylog/keylog_tool.h"
#include "registry/key_codes.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_put("drop.py", data, size);
  TypingHooks hooks;
  hooks.calc_code_for_char = charset_unicode_to_code;
  key_set_typing_hooks(hooks);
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
  int frames = 0;  // 1 once the start came, 2 after the end
  KeyLogHost k;
  k.post_key = [&](int32_t column, int32_t row, uint16_t code, uint32_t) {
    if (column == -2 && row == -2) {
      if (code != (frames == 0 ? KEY_DROP_BEGIN : KEY_DROP_END) || frames == 2) std::abort();
      ++frames;
      return 1u;
    }
    if (column != -1 || row != -1 || code == 0 || frames != 1) std::abort();
    ++keys;
    if (code == 13) {
      refused += lines == 300;
      cells = lines == 300 ? cells : 0;
      lines += lines < 300;
    } else {
      refused += cells == 255;
      cells += cells < 255;
    }
    return 1u;
  };
  KeyLogTool tool(k);
  tool.keylog_on_idle();
  input.inputkey_on_drop({fuzz_storage_root() + "/drop.py"});
  // At most two keys a byte (a tab), each step types one key or ends a
  // character; the start and the end besides.
  const size_t limit = 4 * (size + 3);
  for (size_t step = 0; step < limit && (timers[0] || timers[1]); ++step) {
    if (timers[1])
      input.keylog_drop_step(tool);
    else
      input.keylog_drop_start();
  }
  if (timers[0] || timers[1] || keys > 2 * size || frames != 2 || boxes > 1) std::abort();
  return 0;
}

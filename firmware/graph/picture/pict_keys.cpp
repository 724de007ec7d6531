// The picture keys onto the picture memory popup and the picture file
// commands.
#include "firmware/graph/picture/pict_keys.h"

#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/picture/pict_memory.h"
#include "registry/key_codes.h"

namespace {
unsigned key_group(uint32_t key) {
  switch (key) {
    case KEY_PICT_STORE:
    case KEY_PICT_RECALL:
      return GPICT_KEYS_STORE_RECALL;
    case KEY_PICT_MEMORY:
      return GPICT_KEYS_MEMORY;
    case KEY_PICT_OPEN:
    case KEY_PICT_OPEN_PICT:
    case KEY_PICT_SAVE_AS:
      return GPICT_KEYS_FILES;
    default:
      return 0;
  }
}
}  // namespace

bool graph_picture_key(GraphScreen* screen, uint32_t key, unsigned taken) {
  // A key outside the picture commands gives 0, and a group the screen did not name is masked out,
  // so one test covers both: KEY_PICT_MEMORY is group 2, and with `taken` 5 the result is 0.
  const unsigned group = key_group(key) & taken;
  if (group == 0) return false;
  if (group == GPICT_KEYS_FILES) {
    uint32_t code = key;
    gscr_pict_file_command(screen, &code);
  } else {
    gscr_pict_store_recall(key, screen);
  }
  // True even when the user left the popup or the file browser, since neither command returns a
  // result.
  return true;
}

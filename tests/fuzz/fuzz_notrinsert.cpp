// A picture file chosen for a new picture strip: its headers checked as the
// insertion checks them, then the strip built from the descriptor it read.
#include <cstring>

#include "firmware/kernel/keys/key_read.h"
#include "firmware/noterra/appstrip/notr_appstrip.h"
#include "firmware/noterra/picture/notr_picture.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/key_queue.h"
#include "tests/fuzz/fuzz_notr_document.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_put("p.g3p", data, size);
  static const auto path = fuzz_path("\\\\fls0\\p.g3p");
  if (fuzz_notr_new_document() == KEY_EXIT) return 0;
  // An error box (a refused or damaged picture) waits for a key as on the
  // calculator: each finds EXIT queued. Playback keeps the boxes' keyboard
  // flushes from dropping them.
  key_flush();
  g_key_playback = 1;
  for (int k = 0; k < 4; ++k) key_push_code(KEY_EXIT, 2);
  PictBlockHeader block = {};
  if (notr_picture_file_check(path.data(), &block) == 0) {
    NotrStripDesc desc = {};
    static uint8_t record[kNotrFileStripSize];
    std::memset(record, 0, sizeof record);
    notr_build_picture_strip(block.word10, 0, &desc, path.data(), block.word12, block.length, block.depth, 1, record);
  }
  g_key_playback = 0;
  key_flush();
  return 0;
}

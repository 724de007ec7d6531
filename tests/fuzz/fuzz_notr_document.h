#pragma once
// A new strip document "TEXT1" for the strip harnesses, made once: every
// input starts from it as made, main memory and application state alike.
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "tests/fuzz/fuzz_memory_start.h"

// What opening gave (KEY_REDISPLAY: the document was made).
inline uint32_t fuzz_notr_new_document() {
  static uint32_t opened;
  static NotrState state;
  fuzz_memory_start([] {
    mm_create_folder("@ROVUV", nullptr);
    g_notr_state = {};
    opened = notr_open_document("TEXT1");
    state = g_notr_state;
  });
  g_notr_state = state;
  return opened;
}

#pragma once
// Puts the key queue and the words beside it back as a fresh run finds them.
#include "host/core/key_queue.h"

inline void reset_key_queue_state() {
  g_key_playback = 0;
  key_flush();
  g_held_column = 0;
  g_held_row = 0;
  g_key_state_word = 0;
  g_break_request = 0;
  g_key_number = 0;
  g_breaks_armed = 0;
}

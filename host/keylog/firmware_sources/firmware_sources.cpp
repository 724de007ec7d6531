/*
 * Gives the key-log tool functions instead of copied values, so each call reads the firmware's
 * state of that moment.
 */
#include "host/keylog/firmware_sources/firmware_sources.h"

#include "firmware/kernel/keys/ans_texts.h"
#include "firmware/testmode/evalstatus.h"
#include "host/core/calc_ram.h"
#include "host/core/host_screen.h"

KeyLogSources keylog_firmware_sources() {
  KeyLogSources s;
  s.ans_texts = kern_ans_texts;
  s.status_data = [](const uint8_t** data) {
    // The build has to come before the buffer is handed out; its return value is the length.
    int n = test_build_status_record();
    *data = eval_status_buffer;
    return n;
  };
  s.video_memory = []() -> const uint8_t* { return g_video_memory; };
  s.depth = [] { return static_cast<int>(g_display_colour_mode.load()); };
  return s;
}

#pragma once
// A white screen, an empty key queue, no popups, English messages, a
// status bar with nothing left to redraw, and keys queued before a box runs
// (a box that waited for more would block).
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/input/input_glue.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_memory.h"
#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "host/core/host_screen.h"
#include "host/core/key_queue.h"
#include "platform/clock.h"

// A key as the reader reports it: a character (digits) or a control code.
struct Key {
  uint16_t code;
  bool is_char;
};
inline Key ctrl(uint16_t c) { return {c, false}; }
inline Key chr(char c) { return {static_cast<uint16_t>(c), true}; }

class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_clock_set_mode(ClockMode::Virtual);
    ASSERT_TRUE(calc_memory_create());
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    host_set_sink(nullptr);
    key_set_wait_hooks(nullptr, nullptr);
    key_flush();
    std::memset(g_setup_record, 0, kSetupSize);
    g_setup_record[SETUP_INSERT] = 1;
    g_key_hooks = {};
    fkey_reset_all();
    popup_stack_reset();
    g_cursor.on = 0;
    g_cursor.pixel_mode = 0;
    g_display_colour_mode = 1;
    msg_set_language(0);
    // A progress box shows the busy indicator and marks the status bar for
    // a redraw at the next key wait, over a later case's screen.
    g_sbar_dirty = 0;
    sbar_busy_forget();
  }
  void TearDown() override { key_flush(); }

  static void queue(std::initializer_list<Key> keys) {
    for (const Key& k : keys) key_push_code(k.code, k.is_char ? 1 : 2);
  }
  static uint16_t at(int x, int y) { return video_read(x, y + kWorkTop); }
  static std::vector<uint8_t> snapshot() { return {g_video_memory, g_video_memory + kVideoMemorySize}; }
  // A pattern of many colours over the work area.
  static void pattern() {
    for (int y = 0; y < 192; ++y)
      for (int x = 0; x < 384; ++x) video_write(x, y + kWorkTop, static_cast<uint16_t>((x * 37 + y * 101) * 613));
  }
};

#pragma once
// A fresh storage root and main memory, the SETUP record after a reset, a
// white screen, English messages and every drawn text collected. Keys are
// queued before a screen runs (a screen that waited for more would block).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/fls/fls.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/system_screens/setupscreen/setup_items.h"
#include "firmware/system_screens/setupscreen/setup_screen.h"
#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "host/core/host_screen.h"
#include "host/core/key_queue.h"
#include "platform/clock.h"
#include "tests/support/temp_storage.h"
#include "tests/support/text_sink.h"

struct Key {
  uint16_t code;
  bool is_char;
};
inline Key ctrl(uint16_t c) { return {c, false}; }
inline Key chr(char c) { return {static_cast<uint16_t>(c), true}; }
inline Key fkey(int n) { return ctrl(static_cast<uint16_t>(KEY_F1 + n - 1)); }

class SetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    make_temp_storage("setup", &docs_, &root_);
    plat_clock_set_mode(ClockMode::Virtual);
    ASSERT_TRUE(calc_memory_create());
    ASSERT_EQ(var_reset_all(), 0);
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    host_set_sink(&sink_);
    key_set_wait_hooks(nullptr, nullptr);
    key_flush();
    setup_reset();
    g_key_hooks = {};
    fkey_reset_all();
    popup_stack_reset();
    g_cursor.on = 0;
    g_cursor.pixel_mode = 0;
    g_display_colour_mode = 1;
    msg_set_language(0);
  }
  void TearDown() override {
    key_flush();
    host_set_sink(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(docs_, ec);
  }

  static void queue(std::initializer_list<Key> keys) {
    for (const Key& k : keys) key_push_code(k.code, k.is_char ? 1 : 2);
  }
  static void queue_times(uint16_t code, int n) {
    for (int i = 0; i < n; ++i) key_push_code(code, 2);
  }
  // Runs the screen of `folder` with the keys queued; the result.
  int run(const char* folder, int32_t* changed = nullptr) {
    int32_t c = -9;
    int r = app_setup_screen(folder, &c);
    if (changed) *changed = c;
    return r;
  }
  TextSink sink_;
  std::filesystem::path docs_, root_;
};

#pragma once
// A test-menu run on the test's thread: formatted main memory, default
// SETUP, a fresh storage folder, and keys by name at each key wait; every
// drawn text is kept.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/testmenu/entry/test_menu.h"
#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "host/core/host_screen.h"
#include "host/core/host_settings.h"
#include "host/core/key_queue.h"
#include "host/headless/driver/key_names.h"
#include "platform/clock.h"
#include "tests/support/temp_storage.h"
#include "tests/support/text_sink.h"

namespace testmenu {
inline std::deque<std::string> g_keys;
inline TextSink g_sink;
inline int32_t g_stack_free = 1 << 20;

inline void feed_key() {
  if (g_keys.empty()) throw std::runtime_error("the screen waits for more keys");
  const std::string name = g_keys.front();
  g_keys.pop_front();
  int32_t column = 0, row = 0;
  if (!key_name_position(name, &column, &row)) throw std::runtime_error("unknown key " + name);
  key_post_matrix(column, row, 0, 0);
}
inline int32_t fake_stack_free() { return g_stack_free; }
}  // namespace testmenu

class TestMenuRun : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace testmenu;
    plat_clock_set_mode(ClockMode::Virtual);
    ASSERT_TRUE(calc_memory_create());
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    mm_format();
    setup_reset();
    host_set_sink(&g_sink);
    key_set_wait_hooks(feed_key, nullptr);
    key_flush();
    fkey_reset_all();
    g_key_hidden_state = 0;
    g_kern_menu_flag = 0;
    g_cursor.on = 0;
    g_cursor.pixel_mode = 0;
    host_exam_state = EXAM_NORMAL;
    test_menu_install();
    g_stack_free = 1 << 20;
    g_testmenu_stack_free = fake_stack_free;
    g_keys.clear();
    g_sink.clear();
    msg_set_language(0);
    // A screen that sets a title or shows the busy indicator marks the status
    // bar for a redraw at the next key wait: in a fresh process none is due,
    // and a case's first key wait would draw an earlier case's bar.
    g_sbar_dirty = 0;
    sbar_busy_forget();
    make_temp_storage("testmenu", &docs_, &root_);
  }
  void TearDown() override {
    key_set_wait_hooks(nullptr, nullptr);
    host_set_sink(nullptr);
    key_flush();
    g_testmenu_stack_free = kern_stack_free;
    std::filesystem::remove_all(docs_);
  }
  static int count(const std::string& text) {
    int n = 0;
    for (const auto& t : testmenu::g_sink.texts) n += t == text;
    return n;
  }
  static bool saw(const std::string& text) { return testmenu::g_sink.saw(text); }
  std::filesystem::path docs_, root_;
};

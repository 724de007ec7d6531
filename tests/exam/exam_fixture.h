#pragma once
// A white screen in full colour, an empty key queue, no popups, English
// messages, the virtual clock and a host that counts restart requests and
// keeps the traced texts. Keys are queued before a popup runs (a popup that
// waited for more would block).
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/exam/exam.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "host/core/host_screen.h"
#include "host/core/host_settings.h"
#include "host/core/key_queue.h"
#include "platform/clock.h"

class CountingSink : public HostSink {
 public:
  intptr_t on_message(uint32_t code, uintptr_t, intptr_t) override {
    if (code == HM_EXAM_RESTART) {
      ++restarts;
      state_at_restart = host_exam_state.load();
    }
    return 0;
  }
  void on_text(int, int, const char*, const std::vector<uint32_t>& units) override {
    texts.emplace_back(units.begin(), units.end());
  }
  bool traced(const std::string& text) const {
    for (const std::string& t : texts)
      if (t.find(text) != std::string::npos) return true;
    return false;
  }
  int restarts = 0;
  uint32_t state_at_restart = 99;
  std::vector<std::string> texts;
};

inline int32_t g_test_stack_free = 0x7FFFFFFF;

class ExamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_clock_set_mode(ClockMode::Virtual);
    ASSERT_TRUE(calc_memory_create());
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    sink = CountingSink{};
    host_set_sink(&sink);
    key_set_wait_hooks(nullptr, nullptr);
    key_flush();
    std::memset(g_setup_record, 0, kSetupSize);
    g_setup_record[SETUP_INSERT] = 1;
    fkey_reset_all();
    fkey_lock_reset();
    popup_stack_reset();
    g_cursor.on = 0;
    g_cursor.pixel_mode = 0;
    g_display_colour_mode = 1;
    g_kern_full_colour = 1;
    g_kern_menu_flag = 0;
    g_kern_capture_state = 0;
    g_exam_popup_flags = 0;
    g_test_stack_free = 0x7FFFFFFF;
    g_exam_stack_free = [] { return g_test_stack_free; };
    host_exam_state = EXAM_NORMAL;
    host_region = REGION_GENERAL;
    msg_set_language(0);
    var_reset_all();
  }
  void TearDown() override {
    key_flush();
    host_set_sink(nullptr);
    host_exam_state = EXAM_NORMAL;
    host_region = REGION_FRANCE;
  }

  static void codes(std::initializer_list<uint16_t> list) {
    for (uint16_t c : list) key_push_code(c, 2);
  }
  // EXIT as the keyboard gives it: its place in the key matrix.
  static void exit_key() { key_post_matrix(4, 8, 0, 0); }
  static std::vector<uint8_t> snapshot() { return {g_video_memory, g_video_memory + kVideoMemorySize}; }
  // Many colours over the whole screen.
  static void pattern() {
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) video_write(x, y, static_cast<uint16_t>((x * 37 + y * 101) * 613));
  }
  CountingSink sink;
};

constexpr uint16_t kF2 = 30010;

// The first pixel of the work area where the screen differs from `shot`, as
// "x,y", or "". (The key reader redraws the status area at each key wait.)
inline std::string first_difference(const std::vector<uint8_t>& shot) {
  for (uint32_t i = kWorkTop * kScreenWidth * 2; i < kVideoMemorySize; i += 2)
    if (g_video_memory[i] != shot[i] || g_video_memory[i + 1] != shot[i + 1])
      return std::to_string(i / 2 % kScreenWidth) + "," + std::to_string(i / 2 / kScreenWidth);
  return "";
}

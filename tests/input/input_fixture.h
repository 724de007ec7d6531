#pragma once
// A clean state for the edit line: virtual clock, white screen, a reset main
// memory, insert mode, no shift, no queued keys.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "host/core/host_screen.h"
#include "host/core/host_settings.h"
#include "host/core/key_queue.h"
#include "platform/clock.h"

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_clock_set_mode(ClockMode::Virtual);
    ASSERT_TRUE(calc_memory_create());
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    host_set_sink(nullptr);
    key_flush();
    std::memset(g_setup_record, 0, kSetupSize);
    g_setup_record[SETUP_INSERT] = 2;
    g_key_hooks = {};
    fkey_reset_all();
    g_kern_feature_byte = 1;
    host_exam_state = EXAM_NORMAL;
    ASSERT_EQ(var_reset_all(), 0);
  }
  void TearDown() override { key_flush(); }

  static void overwrite() { g_setup_record[SETUP_INSERT] = 1; }
  // Queues keys for the next key reads: codes of 30000 and more are control
  // codes, the others characters.
  static void keys(std::initializer_list<unsigned> codes) {
    for (unsigned c : codes) {
      if (c >= 30000) key_push_direct(static_cast<uint16_t>(c));
      else key_push_code(static_cast<uint16_t>(c), 1);
    }
  }
  // A buffer of `capacity` bytes plus the terminator, holding `text`.
  struct Buf {
    char b[300] = {};
    explicit Buf(const std::string& text) { std::memcpy(b, text.data(), text.size()); }
    std::string str() const { return std::string(b, static_cast<size_t>(input_text_length(b))); }
  };
};

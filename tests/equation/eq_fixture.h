#pragma once
// A fresh storage root and main memory, the SETUP record after a reset, a
// white screen, English messages and every drawn text collected. Keys are
// queued before a screen runs (a screen that waited for more would block);
// the queue counts as a playback's, so evaluations do not drop them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/equation/editor/eq_editor.h"
#include "firmware/equation/equation.h"
#include "firmware/equation/solutions/eq_solutions.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/number/text/num_text.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "host/core/key_queue.h"
#include "platform/clock.h"
#include "tests/support/temp_storage.h"
#include "tests/support/text_sink.h"

struct Key {
  uint16_t code;
  bool is_char;
};
inline Key ctrl(uint32_t c) { return {static_cast<uint16_t>(c), false}; }
inline Key chr(char c) { return {static_cast<uint8_t>(c), true}; }
inline Key fkey(int n) { return ctrl(KEY_F1 + n - 1); }

class EqTest : public ::testing::Test {
 protected:
  void SetUp() override {
    make_temp_storage("equation", &docs_, &root_);
    plat_clock_set_mode(ClockMode::Virtual);
    ASSERT_TRUE(calc_memory_create());
    ASSERT_EQ(var_reset_all(), 0);
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    host_set_sink(&sink_);
    key_set_wait_hooks(nullptr, nullptr);
    key_flush();
    g_key_playback = 1;  // queued keys outlive the evaluator's polls
    setup_reset();
    fkey_reset_all();
    popup_stack_reset();
    g_break_request = 0;
    g_breaks_armed = 0;
    msg_set_language(0);
  }
  void TearDown() override {
    g_key_playback = 0;
    key_flush();
    host_set_sink(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(docs_, ec);
  }

  static void queue(std::initializer_list<Key> keys) {
    for (const Key& k : keys) key_push_code(k.code, k.is_char ? 1 : 2);
  }
  // Digits, '.', '-' (the negative sign) and '+' (the plus token) as typed.
  static void type(const char* text) {
    for (const char* p = text; *p; ++p) {
      const uint16_t code = *p == '-' ? 0x87 : *p == '+' ? 0x89 : static_cast<uint8_t>(*p);
      key_push_code(code, 1);
    }
  }
  static CalcValue real(const char* text) {
    CalcValue v{};
    const BcdReal r = num_real_from_text(text);
    std::memcpy(v.b, r.bytes, 12);
    return v;
  }
  // A matrix item of `rows` x `columns` reals, row by row.
  static void store(uint8_t code, uint32_t rows, uint32_t columns, const std::vector<const char*>& elements) {
    char name[9] = {};
    var_delete(kVarKindMatrix, var_mat_item_name(code, name));
    ASSERT_EQ(var_mat_create(code, rows, columns, 1), 0);
    for (uint32_t k = 0; k < rows * columns; ++k) {
      const CalcValue v = real(elements[k]);
      ASSERT_EQ(var_mat_store_element(code, k / columns + 1, k % columns + 1, &v, 1), 0);
    }
  }
  static bool exists(uint8_t code) {
    uint32_t rows = 0, columns = 0;
    return var_mat_dims(code, &rows, &columns, 1) == 0;
  }
  static bool element_is(uint8_t code, uint32_t row, uint32_t column, const char* text) {
    CalcValue v{};
    if (var_mat_get(code, &v, row, column, 1) != 0) return false;
    return std::memcmp(v.b, real(text).b, 12) == 0;
  }

  TextSink sink_;
  std::filesystem::path docs_, root_;
};

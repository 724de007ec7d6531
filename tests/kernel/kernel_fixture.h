#pragma once
// A clean kernel state for each test: empty queue, no shift, no menus,
// virtual clock, white screen, no hooks, no message language (labels
// blank, as at start).
#include <gtest/gtest.h>

#include <cstring>

#include "firmware/dialogs/dialogs_install.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/storage/kernel_services/storage_kernel_services.h"
#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "host/core/host_screen.h"
#include "host/core/host_settings.h"
#include "host/core/key_queue.h"
#include "platform/clock.h"

class KernelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialogs_install();                  // the overflow popup and error boxes
    storage_install_kernel_services();  // main memory's checks and resets
    plat_clock_set_mode(ClockMode::Virtual);
    ASSERT_TRUE(calc_memory_create());
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    host_set_sink(nullptr);
    key_set_wait_hooks(nullptr, nullptr);
    key_flush();
    std::memset(g_setup_record, 0, kSetupSize);
    g_setup_record[SETUP_INSERT] = 1;
    g_key_hooks = {};
    g_key_hidden_state = 0;
    fkey_reset_all();
    g_kern_menu_flag = 0;
    g_kern_app_folder[0] = 0;
    g_cursor.on = 0;
    host_exam_state = EXAM_NORMAL;
    g_msg_language = -1;  // a main-menu case sets one
    g_msg_header = nullptr;
  }
  void TearDown() override {
    host_set_sink(nullptr);
    key_flush();
  }

  // One matrix key through key_read; returns the result, code in `code`.
  static uint32_t press(int column, int row, uint32_t& code) {
    key_post_matrix(column, row, 0, 0);
    return key_read(&code, 0, nullptr);
  }
  static uint32_t press_code(uint16_t value, uint32_t mode, uint32_t& code) {
    key_push_code(value, mode);
    return key_read(&code, 0, nullptr);
  }
};

// Matrix positions of the keys the tests use.
struct Pos { int column, row; };
constexpr Pos kShift{7, 9}, kAlpha{7, 8}, kOptn{6, 9}, kVars{5, 9}, kExit{4, 8}, kExe{3, 2}, kAc{1, 1};
constexpr Pos kLog{6, 7}, kLn{5, 7}, kXtt{7, 7}, kSeven{7, 5}, kEight{6, 5}, kOne{7, 3}, kLeft{3, 9};
constexpr Pos kF1{7, 10}, kF2{6, 10}, kF3{5, 10}, kDel{4, 5}, kDot{6, 2};

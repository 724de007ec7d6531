#pragma once
// Base of the tests that run the whole kernel on a firmware thread and drive
// it by key presses: settle() waits until every key is taken and the
// firmware sits in a key wait, keys() presses named keys one by one.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <sstream>
#include <string>
#include <thread>

#include "host/core/key_queue.h"
#include "host/headless/driver/key_names.h"

class FirmwareThreadTest : public ::testing::Test {
 protected:
  // Waits until the firmware has taken every key and sits in a key wait.
  static void settle() {
    using namespace std::chrono_literals;
    for (int i = 0; i < 30000; ++i) {
      if (key_wait_idle()) return;
      std::this_thread::sleep_for(1ms);
    }
    FAIL() << "the firmware did not come to a key wait";
  }

  // Presses the blank-separated key names, settling after each.
  static void keys(const std::string& names) {
    using namespace std::chrono_literals;
    std::istringstream in(names);
    std::string name;
    while (in >> name) {
      int32_t column = 0, row = 0;
      ASSERT_TRUE(key_name_position(name, &column, &row)) << name;
      while (key_post_matrix(column, row, 0, 0) != 1) std::this_thread::sleep_for(5ms);
      settle();
    }
  }
};

#pragma once
// A white video memory and screen copy, and a host that records the pixel
// notices it gets (and runs the window's handlers on the screen copy).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "firmware/screen/video_memory.h"
#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "host/core/host_screen.h"
#include "host/core/screen_painter.h"

struct RecordingSink : HostSink {
  std::vector<HostPixelNotice> notices;
  std::vector<uint32_t> codes;
  intptr_t on_message(uint32_t code, uintptr_t, intptr_t lparam) override {
    codes.push_back(code);
    if (code == HM_PIXEL) notices.push_back(*reinterpret_cast<const HostPixelNotice*>(lparam));
    screen_on_message(*g_screen_copy, g_video_memory, code, lparam, nullptr);
    return 0;
  }
};

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(calc_memory_create());
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    std::memset(g_screen_copy->pixels, 0xFF, kVideoMemorySize);
    g_screen_copy->display_off = 0;
    g_display_colour_mode = 1;
    g_colour_reverse = 0;
    host_set_sink(&sink);
  }
  void TearDown() override { host_set_sink(nullptr); }

  // Pixel of the work area (x, y).
  static uint16_t at(int x, int y) { return video_read(x, y + kWorkTop); }
  static uint16_t copy_at(int x, int row) {
    const uint8_t* p = g_screen_copy->pixels + (row * kScreenWidth + x) * 2;
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
  }
  // Number of pixels of the whole screen that are not white.
  static int inked() {
    int n = 0;
    for (int r = 0; r < kScreenHeight; ++r)
      for (int x = 0; x < kScreenWidth; ++x) n += video_read(x, r) != kWhite;
    return n;
  }
  static std::vector<uint8_t> snapshot() { return {g_video_memory, g_video_memory + kVideoMemorySize}; }

  RecordingSink sink;
};

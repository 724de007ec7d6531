/*
 * Gives each drawing test a created calculator memory, an all-white screen and language 0, with
 * helpers that read and count pixels in work-area coordinates.
 */
#pragma once
// A white video memory for the drawing tests of the choosers.
#include <gtest/gtest.h>

#include <cstring>

#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_memory.h"
#include "host/core/calc_ram.h"

class ChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(calc_memory_create());
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    msg_set_language(0);
  }
  // Work-area pixel.
  static uint16_t at(int x, int y) { return video_read(x, y + kWorkTop); }
  // Both corners are included: 0, 0 to 383, 191 covers 384 by 192 pixels.
  static int count_not(uint16_t colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += at(x, y) != colour;
    return n;
  }
};

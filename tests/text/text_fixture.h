/*
 * Gives text-drawing tests a known start: memory is created, video memory is filled with 0xFF, the
 * cursor is zeroed and a sink is registered that turns each on_text call into one line of the form
 * "x,y font text". Tests then check either those lines or the pixels, which the helpers read back
 * from video memory. The sink is a member of the fixture, so TearDown unregisters it before the
 * fixture is destroyed.
 */
#pragma once
// A white screen, the calculator fonts, the cursor at 0,0 and a host that
// keeps the trace of drawn text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/video_memory.h"
#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "host/core/host_screen.h"

struct TraceSink : HostSink {
  std::vector<std::string> lines;
  intptr_t on_message(uint32_t, uintptr_t, intptr_t) override { return 0; }
  void on_text(int x, int y, const char* font, const std::vector<uint32_t>& units) override {
    std::string t;
    // Units from 0x80 up all become '?', so two different non-ASCII characters look the same in a
    // trace line.
    for (uint32_t u : units) t += (u < 0x80) ? static_cast<char>(u) : '?';
    lines.push_back(std::to_string(x) + "," + std::to_string(y) + " " + font + " " + t);
  }
};

class TextTest : public ::testing::Test {
 public:
  void SetUp() override {
    // A failed ASSERT leaves SetUp at once, so the memset below never runs without the memory it
    // fills.
    ASSERT_TRUE(calc_memory_create());
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    g_cursor.column = 0;
    g_cursor.row = 0;
    font_clear_fetchers();
    host_set_sink(&sink);
  }
  void TearDown() override {
    font_clear_fetchers();
    host_set_sink(nullptr);
  }
  // Pixel of the work area.
  static uint16_t at(int x, int y) { return video_read(x, y + kWorkTop); }
  // Non-white pixels in a work-area rectangle (inclusive).
  static int ink(int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += at(x, y) != kWhite;
    return n;
  }
  static std::vector<uint8_t> snapshot() { return {g_video_memory, g_video_memory + kVideoMemorySize}; }
  static void fill(uint16_t colour) {
    for (int r = 0; r < kScreenHeight; ++r)
      for (int x = 0; x < kScreenWidth; ++x) video_write(x, r, colour);
  }
  TraceSink sink;
};

// The data the character, font and colour screens share: colour order and
// names, page lead bytes, the drawing-mode lists, the skipped low bytes and
// the tour of the character pages.
#include <cstdio>

#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/video_memory.h"
#include "firmware/testmenu/fonts/font_tests.h"

const uint8_t kTestColourOrder[kTestColourCount] = {0, 1, 4, 5, 2, 3, 6, 7};
const char* const kTestColourNames[kTestColourCount] = {"BLACK", "BLUE", "RED",    "MAGENTA",
                                                        "GREEN", "CYAN", "YELLOW", "WHITE"};
const uint8_t kTestPageLeads[kTestPageCount] = {0x00, 0x7F, 0xF7, 0xF9, 0xE5, 0xE6, 0xE7};
const int kTestLargeModes[4] = {0, 1, 32, 33};
const int kTestMediumModes[4] = {0, 1, 2, 3};
const char* const kTestMediumModeNames[4] = {"NORMAL", "REV", "OR", "OR&REV"};
const int kTestSmallModes[10] = {0, 1, 2, 3, 4, 16, 17, 18, 19, 20};
const int kTestCodePageModes[5] = {0, 1, 32, 33, 2};

bool test_low_byte_skipped(uint8_t low) {
  // 0xE7 is drawn: its cell shows whatever the font holds for it.
  return low == 0x7F || low == 0xF7 || low == 0xF9 || low == 0xE5 || low == 0xE6;
}

void test_page_label(uint8_t lead, char* out) { std::snprintf(out, 5, "%02X**", lead); }

int test_step(int index, int delta, int count) { return ((index + delta) % count + count) % count; }

uint16_t test_colour(int index) { return palette_colour(kTestColourOrder[test_step(index, 0, kTestColourCount)]); }

void test_page_tour(const TestPageTour& tour, void* look) {
  for (uint8_t lead : kTestPageLeads) {
    int start = 0;
    for (;;) {
      tour.draw(lead, start, look);
      uint32_t code = 0;
      const uint32_t is_char = key_read(&code, 0, nullptr);
      if (tour.change(is_char, code, look)) continue;
      if (start != 0) break;
      start = tour.second(is_char);
    }
  }
}

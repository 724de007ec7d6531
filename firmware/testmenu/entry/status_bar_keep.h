#pragma once
// The status bar of the screen the test menu opens over. The test screens
// turn the bar off, clear its rows and clear the whole screen; the menu
// gives back only the work area, so it keeps the bar itself: its rows as
// drawn (a screen with the bar off draws them itself, like the main menu's
// band) and the state the key reader draws the bar from.
#include <cstdint>
#include <vector>

#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/video_state.h"

struct TestBarKeep {
  uint32_t enable = 1;
  uint32_t word = 0;
  uint8_t colours[2] = {7, 7};
  uint32_t title_words[3] = {};
  char title[kStatusTitleMax + 1] = {};
  SbarAppIcon icons[kSbarAppIcons] = {};
  std::vector<uint8_t> rows;  // the bar's rows of video memory, off the fiber's stack
};

void test_bar_save(TestBarKeep* keep);
// Puts the bar back and marks it for the next key wait, which draws it
// from its state; a busy indicator drawn over it meanwhile is forgotten.
void test_bar_restore(const TestBarKeep& keep);

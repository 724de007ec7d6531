/*
 * Covers packing the work area into 4-bit colour codes, the stored status bar title and state, and
 * the choice of pen colour. Packing reads video memory into the caller's buffer, two pixels per
 * byte. The status functions keep their values between calls and select set, read or reset by
 * their first argument.
 */
#include "firmware/screen/video_state.h"

#include <cstring>
#include <string>

#include "firmware/screen/video_codes.h"
#include "host/core/host_settings.h"
#include "screen_fixture.h"

namespace {
using CodesTest = ScreenTest;

TEST_F(CodesTest, WhiteScreenPacksTo77AndFirstPixelIsTheHighNibble) {
  // The extra byte is a guard that shows a write past the end.
  std::vector<uint8_t> buf(kScreenNibbleBytes + 1, 0xAA);
  disp_save_screen_nibbles(buf.data());
  for (int i = 0; i < kScreenNibbleBytes; ++i) ASSERT_EQ(buf[i], 0x77) << i;
  EXPECT_EQ(buf[kScreenNibbleBytes], 0xAA);
  disp_set_pixel(0, 0, 4);
  disp_set_pixel(383, 191, 1);
  disp_save_screen_nibbles(buf.data());
  EXPECT_EQ(buf[0], 0x47);
  EXPECT_EQ(buf[kScreenNibbleBytes - 1], 0x71);
}

TEST_F(CodesTest, RectPacksAcrossRowEndsAndRefusesOutside) {
  disp_set_pixel(10, 5, 2);  // green, code 2
  disp_set_pixel(12, 6, 0);  // black
  uint8_t buf[5];
  std::memset(buf, 0xAA, sizeof buf);
  // The corners are sorted first. The codes 2,7,7 and 7,7,0 are packed without padding, so the
  // middle byte joins the end of one row to the start of the next.
  disp_save_rect_nibbles(buf, 12, 6, 10, 5);  // 3 x 2 = 6 pixels, 3 bytes
  EXPECT_EQ(buf[0], 0x27);
  EXPECT_EQ(buf[1], 0x77);
  EXPECT_EQ(buf[2], 0x70);
  EXPECT_EQ(buf[3], 0xAA);
  std::memset(buf, 0xAA, sizeof buf);
  disp_save_rect_nibbles(buf, 0, 0, 0, 0);  // one pixel: low nibble 0
  EXPECT_EQ(buf[0], 0x70);
  std::memset(buf, 0xAA, sizeof buf);
  // One corner outside the work area refuses the whole rectangle, even where the other is valid.
  disp_save_rect_nibbles(buf, 383, 191, 384, 191);
  disp_save_rect_nibbles(buf, 0, -1, 1, 0);
  EXPECT_EQ(buf[0], 0xAA);
}

class StateTest : public ScreenTest {
 protected:
  // These values are global and outlive the fixture, so each test must put them back for the next.
  void TearDown() override {
    disp_forced_pen_colour = kNoForcedPenColour;
    host_exam_state = EXAM_NORMAL;
    disp_status_title(0, nullptr, nullptr);
    disp_status_state(0, 0, nullptr, nullptr);
    ScreenTest::TearDown();
  }
};

TEST_F(StateTest, TitleKeepsWholeCharactersWithin84Bytes) {
  std::string text(83, 'A');
  // 0xE5 opens a two-byte character whose second byte would be the 85th, so it is dropped and 83
  // remain. Below, a pair starting after 82 bytes ends exactly at 84 and is kept.
  text += '\xE5';
  uint32_t words[3] = {2, 3, 4};
  const char* stored = disp_status_title(2, text.c_str(), words);
  EXPECT_EQ(std::strlen(stored), 83u);
  std::string longer(100, 'B');
  EXPECT_EQ(std::strlen(disp_status_title(2, longer.c_str(), words)), 84u);
  std::string pair = std::string(82, 'C') + "\xE6\x41" + "D";
  EXPECT_EQ(std::string(disp_status_title(2, pair.c_str(), words)), std::string(82, 'C') + "\xE6\x41");
  uint32_t read[3] = {};
  disp_status_title(1, nullptr, read);
  EXPECT_EQ(read[0], 2u);
  EXPECT_EQ(read[2], 4u);
  EXPECT_STREQ(disp_status_title(2, nullptr, words), "");
  EXPECT_STREQ(disp_status_title(7, "X", words), "");
  disp_status_title(2, "T", words);
  EXPECT_STREQ(disp_status_title(0, nullptr, nullptr), "");
  disp_status_title(1, nullptr, read);
  EXPECT_EQ(read[0], 1u);
  EXPECT_EQ(read[1], 0u);
  EXPECT_EQ(read[2], 0x700u);
}

TEST_F(StateTest, StatusStateOps) {
  uint8_t c1 = 1, c2 = 2;
  EXPECT_EQ(disp_status_state(1, 0, nullptr, nullptr), 0x303u);
  // Operation 3 replaces the word, 4 sets bits and 5 clears them: 0x10 | 0x3 = 0x13, and 0x13
  // without 0x11 leaves 0x2.
  EXPECT_EQ(disp_status_state(3, 0x10, &c1, nullptr), 0x10u);
  EXPECT_EQ(disp_status_state(4, 0x3, nullptr, nullptr), 0x13u);
  EXPECT_EQ(disp_status_state(5, 0x11, nullptr, nullptr), 0x2u);
  uint8_t r1 = 0, r2 = 0;
  disp_status_state(2, 0, &r1, &r2);
  EXPECT_EQ(r1, 1);
  EXPECT_EQ(r2, 7);  // a null place kept its colour
  // An unknown operation changes nothing and returns the current word.
  EXPECT_EQ(disp_status_state(9, 0xFF, &c1, &c2), 0x2u);
  EXPECT_EQ(disp_status_state(0, 0, nullptr, nullptr), 0u);
  disp_status_state(2, 0, &r1, nullptr);
  EXPECT_EQ(r1, 7);
}

TEST_F(StateTest, PenColourForcedThenExamThenPalette) {
  disp_set_pen_colour(7);
  EXPECT_EQ(disp_frame_colour, 0xFFFF);
  host_exam_state = EXAM_ON;
  disp_set_pen_colour(7);
  EXPECT_EQ(disp_frame_colour, 0x07E0);
  // A forced colour wins even over the exam's green.
  disp_forced_pen_colour = 4;
  disp_set_pen_colour(7);
  EXPECT_EQ(disp_frame_colour, 0xF800);
  disp_forced_pen_colour = 8;  // not an override
  host_exam_state = EXAM_LEAVING;
  disp_set_pen_colour(1);
  EXPECT_EQ(disp_frame_colour, 0x001F);
}

TEST_F(StateTest, ColourModeIsTheHostsWord) {
  disp_set_colour_mode(0);
  EXPECT_EQ(g_display_colour_mode.load(), 0);
  disp_set_colour_mode(1);
  EXPECT_EQ(g_display_colour_mode.load(), 1);
}
}  // namespace

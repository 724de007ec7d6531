// Drawing and scrolling the line, the key handler, the selection and the
// digit fields.
#include <string>
#include <vector>

#include "firmware/input/input.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/stored_items/clipboard.h"
#include "registry/key_codes.h"
#include "tests/input/input_fixture.h"

namespace {
using EditLine = InputTest;

constexpr char kSin = '\x81';

// The text cursor's column when the line places it by cell (mode 4).
int cursor_column() { return g_cursor.column; }

// Columns (1-based) whose 18 pixels hold any non-white pixel on the line at y.
std::vector<int> inked_columns(int y) {
  std::vector<int> cols;
  for (int c = 1; c <= 21; ++c) {
    bool ink = false;
    for (int x = (c - 1) * 18; x < c * 18 && x < 384 && !ink; ++x)
      for (int r = 0; r < 24 && !ink; ++r) ink = video_read(x, kWorkTop + y + r) != kWhite;
    if (ink) cols.push_back(c);
  }
  return cols;
}

TEST_F(EditLine, LongNamesScrollByWholeTokens) {
  std::string text = "1" + std::string(10, kSin);  // "1" and ten "sin " of 4 columns
  Buf b(text);
  int scroll = input_draw_line(0, b.b, 0, 11, 11, 1, 24, 21, 0, 4, 0);
  // Five names fill columns 1-20 and the cursor stands in column 21.
  EXPECT_EQ(scroll, 6);
  EXPECT_EQ(cursor_column(), 20);
  // Moving left to the scroll start keeps one token of left context.
  int cursor = 11;
  for (int i = 0; i < 5; ++i) input_cursor_keys(&cursor, KEY_LEFT, &scroll, b.b, 255, 1, 24, 0, 21, 4, 0);
  EXPECT_EQ(cursor, 6);
  EXPECT_EQ(scroll, 5);
  EXPECT_EQ(cursor_column(), 4);  // after one "sin " of context
  for (int i = 0; i < 6; ++i) input_cursor_keys(&cursor, KEY_LEFT, &scroll, b.b, 255, 1, 24, 0, 21, 4, 0);
  EXPECT_EQ(cursor, 0);
  EXPECT_EQ(scroll, 0);
}

// The flashing cursor's place is kept on the screen: a cursor cell right of
// column 22 would put it past x 383, a row below the work area past y 191.
TEST_F(EditLine, FlashingCursorStaysOnTheScreen) {
  struct Case {
    int first_column, y;
    int x_px, y_px;
  };
  const Case cases[] = {{20, 24, 383, 24}, {1, 200, 90, 191}, {1, -30, 90, 0}, {3, 48, 126, 48}};
  Buf b("AAAAA");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.first_column << "," << c.y);
    input_draw_line(0, b.b, 0, 5, 5, c.first_column, c.y, 30, 0, 0, 0);
    EXPECT_EQ(g_cursor.host_px_x, c.x_px);
    EXPECT_EQ(g_cursor.host_px_y, c.y_px);
    EXPECT_EQ(g_cursor.px_top, c.y_px);
  }
}

TEST_F(EditLine, ScrollStartKeepsTheCursorInTheField) {
  Buf b(std::string(30, 'A'));
  EXPECT_EQ(input_scroll_start(21, 1, b.b, 5), 0);
  EXPECT_EQ(input_scroll_start(21, 1, b.b, 30), 10);  // 20 characters, the cursor cell in column 21
  EXPECT_EQ(input_scroll_start(1, 1, b.b, 7), 7);     // no width: the cursor itself
  Buf sins(std::string(6, kSin));
  int s = input_scroll_start(9, 1, sins.b, 6);
  EXPECT_EQ(s, 4);  // two names in columns 1-8, the cursor cell in column 9
}

TEST_F(EditLine, NarrowFieldLeavesTheLastColumnsAlone) {
  // Mark columns 20 and 21 so a stray write shows.
  for (int x = 19 * 18; x < 384; ++x)
    for (int r = 0; r < 24; ++r) video_write(x, kWorkTop + 48 + r, 0x001F);
  Buf b(std::string(25, '7'));
  input_redraw_narrow(0, 1, 48, b.b, 0, 25);
  std::vector<int> ink = inked_columns(48);
  // Text in columns 1..18, column 19 blank, 20 and 21 untouched.
  EXPECT_EQ(ink.front(), 1);
  EXPECT_TRUE(std::find(ink.begin(), ink.end(), 18) != ink.end());
  EXPECT_TRUE(std::find(ink.begin(), ink.end(), 19) == ink.end());
  EXPECT_EQ(video_read(19 * 18, kWorkTop + 48), 0x001F);
  EXPECT_EQ(video_read(383, kWorkTop + 48 + 23), 0x001F);
}

TEST_F(EditLine, CursorKeysAndPasteThroughTheHandler) {
  Buf b("12");
  int cursor = 2, scroll = 0;
  EXPECT_EQ(input_cursor_keys(&cursor, KEY_DEL, &scroll, b.b, 255, 1, 0, 0, 21, 2, 0), 1);
  EXPECT_EQ(b.str(), "1");
  EXPECT_EQ(input_cursor_keys(&cursor, KEY_EXE, &scroll, b.b, 255, 1, 0, 0, 21, 2, 0), 1);  // not its key
  ASSERT_EQ(var_clip_store("\x81" "X", 2, 1), 0);
  EXPECT_EQ(input_cursor_keys(&cursor, KEY_PASTE, &scroll, b.b, 255, 1, 0, 0, 21, 2, 0), 0);
  EXPECT_EQ(b.str(), "1\x81X");
  EXPECT_EQ(cursor, 3);
}

TEST_F(EditLine, SelectionCopyCutAndDelete) {
  struct Case {
    std::vector<unsigned> keys;  // after the opening clip LEFT
    int result;
    std::string text, clip;
    int cursor;
  } cases[] = {
      {{KEY_CLIP_LEFT, KEY_COPY}, 0, "ABCD", "CD", 2},  // the cursor stays where it went
      {{KEY_CLIP_LEFT, KEY_CUT}, 0, "AB", "CD", 2},
      {{KEY_DEL}, 0, "ABC", "-", 3},
      {{KEY_EXIT}, -2, "ABCD", "-", 3},
      {{'5'}, -2, "ABCD", "-", 3},  // a character ends it and is dropped
      {{KEY_CLIP_KEEP, KEY_EXE}, -2, "ABCD", "-", 3},
  };
  for (const Case& c : cases) {
    var_delete(10, "CLIP");
    key_flush();
    Buf b("ABCD");
    int cursor = 4, scroll = 0;
    for (unsigned k : c.keys) keys({k});
    EXPECT_EQ(input_select_mode(&cursor, KEY_CLIP_LEFT, b.b, &scroll, 1, 0, 2, 0), c.result);
    EXPECT_EQ(b.str(), c.text);
    EXPECT_EQ(cursor, c.cursor);
    MmItemInfo info;
    std::string clip = mm_find_item("@REV2", "CLIP", &info) == 0
                           ? std::string(reinterpret_cast<char*>(mm_area() + info.data + 1))
                           : "-";
    EXPECT_EQ(clip, c.clip);
    EXPECT_EQ(g_input_selection_side, 0);
  }
}

TEST_F(EditLine, SelectionWithNothingToSelect) {
  Buf empty("");
  int cursor = 0, scroll = 0;
  EXPECT_EQ(input_select_mode(&cursor, KEY_CLIP_LEFT, empty.b, &scroll, 1, 0, 2, 0), -7);
  Buf b("AB");
  cursor = 2;
  EXPECT_EQ(input_cursor_keys(&cursor, KEY_CLIP_RIGHT, &scroll, b.b, 255, 1, 0, 0, 21, 2, 0), -7);
  EXPECT_EQ(b.str(), "AB");
}

TEST_F(EditLine, ReadLineKeys) {
  struct Case {
    std::vector<unsigned> keys;
    int result;
    std::string text;
  } cases[] = {
      {{'1', '2', '3', KEY_LEFT, KEY_DEL, KEY_EXE}, 0, "13"},
      {{KEY_EXE, 'A', '4', KEY_EXE}, 0, "4"},     // empty EXE and letters are ignored
      {{'1', '2', '3', '4', KEY_EXE}, 0, "123"},  // at most three digits
      {{'1', KEY_EXIT}, -2, "old"},
      {{KEY_QUIT}, -1, "old"},
  };
  for (const Case& c : cases) {
    key_flush();
    for (unsigned k : c.keys) keys({k});
    char dst[8] = "old";
    if (c.result == 0) dst[0] = 0;
    EXPECT_EQ(input_read_line(2, dst, 1, 3, 0), c.result);
    EXPECT_EQ(std::string(dst), c.text);
  }
}

TEST_F(EditLine, IntegerRangeAsksAgainAfterError16) {
  keys({'0', KEY_EXE, KEY_EXIT, '5', KEY_EXE});
  int n = -1;
  EXPECT_EQ(input_read_int_range(1, 20, &n), 0);
  EXPECT_EQ(n, 5);
  keys({'2', '1', KEY_EXE, KEY_EXIT, KEY_QUIT});
  n = -1;
  EXPECT_EQ(input_read_int_range(1, 20, &n), -1);
  EXPECT_EQ(n, -1);
}

TEST_F(EditLine, ExpressionFieldEvaluatesAndReportsErrors) {
  // The keys wait in the queue as a key-log playback holds them: the
  // evaluator's break poll drops keys typed during the work otherwise.
  g_key_playback = 1;
  uint8_t real[12] = {};
  unsigned key = '1';
  // "12+" is a syntax error: the box, then the text is kept for editing
  // with the cursor on the "+".
  keys({'2', 0x89, KEY_EXE, KEY_EXIT, KEY_RIGHT, KEY_DEL, KEY_EXE});
  EXPECT_EQ(input_edit_real_row(1, &key, 2, nullptr, real), 0);
  EXPECT_EQ(real[0], 0x10);  // 1.2E1 stored: sign/exponent digits then D1
  EXPECT_EQ(real[1], 0x11);
  EXPECT_EQ(real[2], 0x20);
  key = '+';  // not a key of the field (the operator is the token 0x89)
  EXPECT_EQ(input_edit_real_row(1, &key, 2, nullptr, real), -6);
  key = KEY_EXIT;
  EXPECT_EQ(input_edit_real_row(0, &key, 2, nullptr, real), -2);
  char buf[256] = {};
  uint8_t value[24] = {};
  const unsigned ends[] = {30009, 0};
  key = KEY_AC;
  keys({'7', 30009});
  EXPECT_EQ(input_edit_expression(nullptr, &key, buf, 0, -1, 0, value, 2, ends, 0), -15);
  EXPECT_EQ(key, 30009u);
  EXPECT_EQ(std::string(buf), "7");
  g_key_playback = 0;
}

TEST_F(EditLine, BreakArmClearsAPendingBreakOnce) {
  g_breaks_armed = 0;
  g_break_request = 1;
  break_arm();
  EXPECT_EQ(g_breaks_armed & 1, 1);
  EXPECT_EQ(g_break_request, 0);
  g_break_request = 1;
  break_arm();  // already armed: unchanged
  EXPECT_EQ(g_break_request, 1);
}
}  // namespace

// A drawn 2-D line: its scroll and scroll marks, and the cursor it shows.
#include <cstring>
#include <string>
#include <vector>

#include "firmware/expr/mathio/insert/mathio_insert.h"
#include "firmware/expr/mathio/insert/mathio_scroll_marks.h"
#include "firmware/expr/mathio/layout/mathio_layout.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/video_memory.h"
#include "host/core/host_screen.h"
#include "tests/mathio/mathio_fixture.h"

namespace {
std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}
// A fraction nested n deep in its numerator: 29 rows a level.
std::string nested_fractions(int n) { return repeat("BB1D1A", n) + "31" + repeat("1B1A321B1E", n); }

bool ink(const uint8_t* glyph, int x, int y) {
  return x >= 0 && x < 18 && y >= 0 && y < 24 && ((glyph[y * 3 + x / 8] >> (7 - x % 8)) & 1);
}

// Whether the mark's glyph stands at work-area (x, y): every ink pixel
// black, every pixel next to the ink (and not ink) white.
bool mark_at(unsigned code, int x, int y) {
  const uint8_t* glyph = font_glyph_large(code, nullptr);
  if (!glyph) return false;
  int inked = 0;
  for (int gy = -1; gy <= 24; ++gy)
    for (int gx = -1; gx <= 18; ++gx) {
      const int sx = x + gx, sy = y + gy;
      if (sx < 0 || sx >= kScreenWidth || sy < 0 || sy >= kWorkHeight) continue;
      const uint16_t px = video_read(sx, sy + kWorkTop);
      if (ink(glyph, gx, gy)) {
        if (px != 0) return false;
        ++inked;
        continue;
      }
      bool edge = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) edge = edge || ink(glyph, gx + dx, gy + dy);
      if (edge && px != kWhite) return false;
    }
  return inked > 0;
}

TEST_F(MathioTest, ScrollMarksShowWhatLiesBeyondTheLine) {
  const std::string digits26 = repeat("30313233343536373839", 2) + "303132333435";
  const std::string w377 = repeat("31", 17) + "971D1A311B1E861D1A311B1E";  // 17 digits, |1|, root 1
  struct Case {
    const char* name;
    std::string hex;
    bool editing;
    int cursor;  // -1: the end
    int x_start;
    int top_limit;
    bool left, right, up, down;
    bool fits;
  } cases[] = {
      {"exactly 377 wide", w377, false, 0, 0, 0, false, false, false, false, false},
      {"one digit wider", "31" + w377, false, 0, 0, 0, false, true, false, false, false},
      {"edited at its end: scrolled", digits26, true, -1, 0, 0, true, false, false, false, false},
      {"edited at its start", digits26, true, 0, 0, 0, false, true, false, false, false},
      {"scrolled from x 36", digits26, true, -1, 36, 0, true, false, false, false, false},
      {"short", "313233", true, -1, 0, 0, false, false, false, false, true},
      {"141 rows", nested_fractions(4), true, 0, 0, 0, false, false, false, false, true},
      {"141 rows under a top limit of 30", nested_fractions(4), true, 0, 0, 30, false, false, true, true, true},
      {"170 rows", nested_fractions(5), true, 0, 0, 0, false, false, true, true, true},
      {"170 rows, no cursor", nested_fractions(5), false, 0, 0, 0, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    MathEditBuffer buffer = {};
    const MathText t = from_hex(c.hex);
    std::memcpy(buffer.text, t.bytes, sizeof buffer.text);
    std::memset(buffer.attributes, kMathPlainAttribute, sizeof buffer.attributes);
    uint16_t cursor =
        static_cast<uint16_t>(c.cursor < 0 ? std::strlen(reinterpret_cast<char*>(buffer.text)) : c.cursor);
    MathBox box = {};
    disp_clear_work_area(7);
    const bool fits =
        mathio_insert_token_into(&buffer, c.x_start, c.editing, &cursor, 0, c.editing, true, false, &box, c.top_limit);
    EXPECT_EQ(fits, c.fits) << c.name;
    // A one-line text has its top at row 0; taller ones are only checked
    // for the vertical marks.
    if (box.height == 24) {
      EXPECT_EQ(mark_at(kMathMarkLeft, c.x_start, 0), c.left) << c.name;
      EXPECT_EQ(mark_at(kMathMarkRight, 359, 0), c.right) << c.name;
    }
    EXPECT_EQ(mark_at(kMathMarkUp, 182, c.top_limit), c.up) << c.name;
    EXPECT_EQ(mark_at(kMathMarkDown, 182, 148), c.down) << c.name;
  }
}
TEST_F(MathioTest, TheCursorStaysBelowTheTopLimit) {
  struct Case {
    int top_limit;
    bool shown;
    int top, height;
  } cases[] = {{0, true, 0, 22}, {5, true, 5, 17}, {30, false, 0, 0}};
  for (const Case& c : cases) {
    MathEditBuffer buffer = {};
    buffer.text[0] = '1';
    uint16_t cursor = 1;
    g_cursor.on = 0;
    disp_clear_work_area(7);
    mathio_insert_token_into(&buffer, 0, true, &cursor, 0, true, true, false, nullptr, c.top_limit);
    EXPECT_EQ(g_cursor.on != 0, c.shown) << c.top_limit;
    if (!c.shown) continue;
    EXPECT_EQ(g_cursor.px_top, c.top) << c.top_limit;
    EXPECT_EQ(g_cursor.px_height, c.height) << c.top_limit;
  }
  g_cursor.on = 0;
}
}  // namespace

namespace {
// The editing scroll keeps the cursor on screen wherever it stands, also
// inside a template past the right end of the line; a measure without
// drawing finds it there too, for an editor that places the line itself.
TEST_F(MathioTest, TheScrollFollowsTheCursorIntoTemplates) {
  const std::string digits22 = repeat("30313233343536373839", 2) + "3031";
  const std::string fraction = digits22 + "BB1D1A31321B1A331B1E";
  const struct Case {
    const char* name;
    std::string hex;
    int cursor;
  } cases[] = {
      {"a fraction's numerator", fraction, 25},
      {"a fraction's denominator", fraction, 29},
      {"an exponent", digits22 + "35A81A33341B", 26},
      {"a root's radicand", digits22 + "861D1A3132331B1E", 25},
      {"an integral's upper limit", digits22 + "8D1A901C301C31321B", 30},
      {"the line's start", fraction, 0},
  };
  for (const Case& c : cases) {
    MathEditBuffer buffer = edit_buffer(c.hex);
    uint16_t cursor = static_cast<uint16_t>(c.cursor);
    mathio_insert_token_into(&buffer, 0, true, &cursor, 0, true, false, false, nullptr);
    EXPECT_TRUE(g_math_layout.cursor_found) << c.name;
    g_cursor.on = 0;
    disp_clear_work_area(7);
    mathio_insert_token_into(&buffer, 0, true, &cursor, 0, true, true, false, nullptr);
    EXPECT_TRUE(g_cursor.on) << c.name;
    EXPECT_LE(g_cursor.host_px_x, kMathClipRight - 17) << c.name;
  }
  g_cursor.on = 0;
}
}  // namespace

namespace {
// A line not being edited that is wider than its area stands as far left as
// its caller has scrolled it, never further than the step that shows its
// end; the marks say what lies beyond.
TEST_F(MathioTest, ALineNotEditedScrollsAsItsCallerSays) {
  const std::string digits26 = repeat("30313233343536373839", 2) + "303132333435";  // 468 px
  const struct Case {
    int steps;
    bool left, right;
  } cases[] = {{0, false, true}, {-3, false, true}, {1, true, true},
               {4, true, false}, {5, true, false},  {1000, true, false}};
  std::vector<uint16_t> at_end;
  for (const Case& c : cases) {
    MathEditBuffer buffer = edit_buffer(digits26);
    uint16_t cursor = 0;
    MathBox box = {};
    disp_clear_work_area(7);
    EXPECT_FALSE(mathio_insert_token_into(&buffer, 0, false, &cursor, 0, false, true, false, &box, 0, c.steps))
        << c.steps;
    EXPECT_EQ(mark_at(kMathMarkLeft, 0, 0), c.left) << c.steps;
    EXPECT_EQ(mark_at(kMathMarkRight, 359, 0), c.right) << c.steps;
    const std::vector<uint16_t> rows = work_rows(0, 24, kScreenWidth);
    // Four steps show the end; more show the same.
    if (c.steps == 4) at_end = rows;
    if (c.steps > 4) {
      EXPECT_TRUE(rows == at_end) << c.steps;
    }
  }
}
}  // namespace

namespace {
// The cursor takes the overwrite shape only over a token; before the end of
// a box, a divider, the end or a relation the setting returns to insert.
TEST_F(MathioTest, TheCursorOverwritesOnlyOverAToken) {
  constexpr uint8_t kOverwrite = 1, kInsert = 2;
  constexpr uint32_t kOverwriteShape = 16, kInsertShape = 0;
  const struct Case {
    const char* name;
    const char* hex;
    int cursor;
    uint8_t setting_after;
    uint32_t shape;
  } cases[] = {
      {"over a digit", "3132", 0, kOverwrite, kOverwriteShape},
      {"at the end", "3132", 2, kInsert, kInsertShape},
      {"at a numerator's end", "BB1D1A311B1A321B1E", 4, kInsert, kInsertShape},
      {"over a numerator's digit", "BB1D1A311B1A321B1E", 3, kOverwrite, kOverwriteShape},
      {"before a divider", "8D1A901C301C311B", 3, kInsert, kInsertShape},
      {"before a relation", "313D32", 1, kInsert, kInsertShape},
  };
  for (const Case& c : cases) {
    MathEditBuffer buffer = edit_buffer(c.hex);
    uint16_t cursor = static_cast<uint16_t>(c.cursor);
    g_setup_record[SETUP_INSERT] = kOverwrite;
    disp_clear_work_area(7);
    mathio_insert_token_into(&buffer, 0, true, &cursor, 0, true, true, false, nullptr);
    EXPECT_EQ(g_setup_record[SETUP_INSERT], c.setting_after) << c.name;
    EXPECT_EQ(g_cursor.kind, c.shape) << c.name;
  }
  g_setup_record[SETUP_INSERT] = kInsert;
  g_cursor.on = 0;
}
}  // namespace

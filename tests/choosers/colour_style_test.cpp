// The colour and style samples: the sample images against their drawing
// rules, the Clear icon, swatch geometry, pixel patterns and the tables.
#include <set>
#include <utility>

#include "firmware/dialogs/colour_style/colour_swatch.h"
#include "firmware/dialogs/colour_style/colour_tables.h"
#include "firmware/dialogs/colour_style/dim_rect.h"
#include "firmware/dialogs/colour_style/list_cursor.h"
#include "firmware/dialogs/colour_style/style_samples.h"
#include "firmware/dialogs/unit_popup/unit_tables.h"
#include "tests/choosers/chooser_fixture.h"

namespace {
using Pixels = std::set<std::pair<int, int>>;  // (row, column)

// Rows are a list and columns a range with both ends included, so one call can draw separate bars
// of the same width.
void add(Pixels& p, std::initializer_list<int> rows, int c1, int c2) {
  for (int r : rows)
    for (int c = c1; c <= c2; ++c) p.insert({r, c});
}

// The two brackets shared by the sample images, two pixels thick. Columns 11 to 54 stay empty for
// the sample itself.
Pixels frame() {
  Pixels p;
  add(p, {1, 2, 15, 16}, 5, 10);
  add(p, {1, 2, 15, 16}, 55, 60);
  for (int r = 3; r <= 14; ++r)
    for (int c : {5, 6, 59, 60}) p.insert({r, c});
  return p;
}

// Images are packed 9 bytes to a row, leftmost pixel in the top bit. Column 18 is in byte 2,
// shifted right by 5. The shift binds tighter than the &, so the result is a single bit.
bool bit(const uint8_t* image, int r, int c) { return image[r * 9 + c / 8] >> (7 - c % 8) & 1; }

// Compares all 72 stored columns, not just the wanted pixels, so stray ones fail too. Columns 66
// to 71 only fill up the last byte and must be clear.
void expect_image(const uint8_t* image, const Pixels& want, const char* what) {
  for (int r = 0; r < 18; ++r)
    for (int c = 0; c < 72; ++c)
      EXPECT_EQ(bit(image, r, c), c < 66 && want.count({r, c}) == 1) << what << " row " << r << " column " << c;
}

TEST(StyleSamples, LineStylesFollowTheirRules) {
  struct {
    int value;
    std::initializer_list<int> rows;
    std::initializer_list<std::pair<int, int>> runs;
  } cases[] = {
      {2, {7, 8, 9}, {{18, 47}}},
      {3, {6, 7, 8, 9, 10}, {{18, 47}}},
      {5, {7, 8, 9}, {{17, 21}, {25, 30}, {34, 39}, {43, 47}}},
      {8, {7, 8, 9}, {{19, 21}, {25, 27}, {31, 33}, {37, 39}, {43, 45}}},
      {18, {8}, {{18, 47}}},
  };
  for (const auto& c : cases) {
    Pixels p = frame();
    for (auto [a, b] : c.runs) add(p, c.rows, a, b);
    expect_image(style_line_sample(c.value), p, "line style");
  }
  // Compares pointers, not pixels: an unknown value must give the very image that value 2 gives.
  EXPECT_EQ(style_line_sample(99), style_line_sample(2));  // no record: the first image
  // The table has no count of its own; value 255 marks its end, and this loop relies on it.
  int n = 0;
  while (kLineStyleSamples[n].value != 255) ++n;
  EXPECT_EQ(n, 5);
}

TEST(StyleSamples, MarksFollowTheirRules) {
  // Indexed by the mark value itself, 1 to 7, and each set starts with the brackets.
  Pixels m[8];
  for (auto& p : m) p = frame();
  add(m[1], {8, 9}, 18, 47);
  add(m[2], {8, 9}, 17, 47);
  // With the line on rows 8 and 9 these make blocks 4 columns wide and 8 rows high: 20 to 23, 27
  // to 30 and so on. Mark 3 does the same with blocks 2 columns wide.
  for (int a : {20, 27, 34, 41}) add(m[2], {5, 6, 7, 10, 11, 12}, a, a + 3);
  add(m[3], {8, 9}, 18, 47);
  for (int a : {21, 28, 35, 42}) add(m[3], {5, 6, 7, 10, 11, 12}, a, a + 1);
  for (int k = 0; k <= 7; ++k) add(m[4], {8, 9}, 18 + 4 * k, 19 + 4 * k);
  for (int k = 0; k <= 4; ++k) add(m[5], {7, 8, 9, 10}, 19 + 6 * k, 22 + 6 * k);
  // Mark 6 is a checkerboard of 2 by 2 blocks: the outer rows fill columns 18 to 19, 22 to 23 and
  // so on, and the middle rows fill the gaps, ending at 44 to 45.
  for (int k = 0; k <= 7; ++k) add(m[6], {6, 7, 10, 11}, 18 + 4 * k, 19 + 4 * k);
  for (int k = 0; k <= 6; ++k) add(m[6], {8, 9}, 20 + 4 * k, 21 + 4 * k);
  for (int v = 1; v <= 7; ++v) expect_image(style_mark_sample(v), m[v], "mark");
  EXPECT_EQ(style_mark_sample(0), style_mark_sample(1));
}

class Samples : public ChooserTest {};

TEST_F(Samples, ClearIconPixelForPixel) {
  // Each digit is the palette index of one pixel. The spaces only group the digits and are skipped
  // when comparing.
  static const char* const kRows[18] = {
      "7777 7770 0000 0000 0000 7777", "7770 0000 0000 0000 0000 0777", "7700 0000 7777 7777 7770 0077",
      "7000 7770 7333 3333 3330 3007", "7007 7770 7333 3333 3330 1300", "7007 7770 7333 3333 3330 3100",
      "7007 7770 7333 3333 3330 1300", "7007 7770 7333 3333 3330 3100", "7007 7770 7333 3333 3330 1300",
      "7007 7770 7333 3333 3330 3100", "7007 7770 7333 3333 3330 1300", "7000 7770 7333 3333 3330 3100",
      "7007 0000 7333 3333 3330 1300", "7007 7770 0000 0000 0000 3100", "7000 7770 1111 1111 1111 0300",
      "7700 0000 0111 1111 1111 1000", "7770 0000 0000 0000 0000 0000", "7777 7777 0000 0000 0000 0007",
  };
  // A fill that is not white lets the check beyond the icon tell untouched pixels from cleared
  // ones.
  std::memset(g_video_memory, 0x55, kVideoMemorySize);
  popup_colour_swatch(40, 30, 23, COLOUR_CLEAR, 0);  // width 23: the icon alone
  for (int r = 0; r < 18; ++r) {
    int c = 0;
    for (const char* p = kRows[r]; *p; ++p) {
      if (*p == ' ') continue;
      EXPECT_EQ(at(40 + c, 30 + r), palette_colour(*p - '0')) << r << "," << c;
      ++c;
    }
    // Checks the table itself: a row short of a digit would otherwise leave pixels untested.
    EXPECT_EQ(c, 24);
    EXPECT_EQ(at(40 + 24, 30 + r), 0x5555);  // nothing beyond the icon
  }
}

TEST_F(Samples, AutoSwatchStripes) {
  // The stripe width is (65 - 2) / 7 = 9, so the stripe middles sampled below are at x = 106, 115
  // and so on up to 160.
  const int x = 100, y = 40, w = 65, s = (w - 2) / 7;
  popup_colour_swatch(x, y, w, COLOUR_AUTO, 0);
  const int colours[7] = {1, 4, 5, 2, 3, 6, 7};
  for (int k = 0; k < 7; ++k) {
    int mid = x + 2 + k * s + s / 2;
    EXPECT_EQ(at(mid, y + 8), palette_colour(colours[k])) << k;
  }
  // This is x = 163, the last column before the inner outline at 164.
  EXPECT_EQ(at(x + 2 + 7 * s - 2, y + 8), palette_colour(7));  // the last stripe up to the inner outline
  for (int yy : {y, y + 17}) EXPECT_EQ(at(x + 30, yy), 0x0000);
  for (int yy : {y + 1, y + 16}) EXPECT_EQ(at(x + 30, yy), 0x0000);
  // The right edge x + w belongs to the swatch, so a width of 65 covers 66 columns and 166 is the
  // first one left white.
  for (int xx : {x, x + 1, x + w - 1, x + w}) EXPECT_EQ(at(xx, y + 8), 0x0000);
  EXPECT_EQ(at(x + w + 1, y + 8), 0xFFFF);
}

TEST_F(Samples, MixSwatchAndColours) {
  // Starts from black, so white inside the box must have been drawn by the swatch.
  std::memset(g_video_memory, 0x00, kVideoMemorySize);
  const int x = 100, y = 40, w = 65;
  popup_colour_swatch(x, y, w, COLOUR_MIXED, 0);
  EXPECT_EQ(at(x + 3, y + 3), 0xFFFF);                          // the box cleared
  // The area stays inside the two-pixel outline, so the outline cannot be counted as text.
  EXPECT_GT(count_not(0xFFFF, x + 2, y + 2, x + w - 2, y + 15), 0);  // "Mix" drawn
  EXPECT_EQ(at(x + w, y + 17), 0x0000);
  // A palette colour fills the inside; black gets a white outline.
  popup_colour_swatch(200, 100, 65, 4, 0);
  EXPECT_EQ(at(230, 108), palette_colour(4));
  popup_colour_swatch(200, 130, 65, 0, 0);
  EXPECT_EQ(at(202, 138), 0xFFFF);
  EXPECT_EQ(at(230, 138), 0x0000);
  // Half-tone: the colour on pixels of equal parity, white on the others.
  popup_colour_swatch(20, 100, 65, 1, 1);
  EXPECT_EQ(at(30, 110), palette_colour(1));
  EXPECT_EQ(at(31, 110), 0xFFFF);
}

TEST_F(Samples, PixelPatterns) {
  std::memset(g_video_memory, 0x00, kVideoMemorySize);
  disp_dim_rect(10, 10, 13, 11);
  // Dimming whitens pixels whose x + y is even and leaves the others: 10 + 10 is even, 11 + 10 is
  // odd.
  EXPECT_EQ(at(10, 10), 0xFFFF);
  EXPECT_EQ(at(11, 10), 0x0000);
  EXPECT_EQ(at(11, 11), 0xFFFF);
  EXPECT_EQ(at(14, 10), 0x0000);  // outside
  // The arguments run top, left, right, bottom: rows 20 to 21, columns 10 to 13. The odd variant
  // whitens the other half of the pixels, so 11, 20 changes and 10, 20 does not.
  disp_dim_rect_odd(20, 10, 13, 21);
  EXPECT_EQ(at(10, 20), 0x0000);
  EXPECT_EQ(at(11, 20), 0xFFFF);
  disp_halftone_rect(30, 10, 13, 31, 4);
  EXPECT_EQ(at(10, 30), palette_colour(4));
  EXPECT_EQ(at(11, 30), 0xFFFF);
  std::memset(g_video_memory, 0x00, kVideoMemorySize);
  disp_dim_rect(-5, -5, 500, 500);  // clipped to the work area
  EXPECT_EQ(at(383, 191), 0xFFFF);
  EXPECT_EQ(at(382, 191), 0x0000);
  EXPECT_EQ(video_read(0, 23), 0x0000);  // the status bar is left alone
}

// Cursor and first visible row count from 1, and the window moves only as far as the cursor needs.
// Up from 1 of 10 wraps to 10 with first = 10 - 5 + 1 = 6; down from 5 in a window of 1 to 5 gives
// 6 and first 2. A list shorter than the window keeps first at 1, and a key that is neither up nor
// down changes nothing.
TEST(ListCursor, UpAndDownWrap) {
  struct {
    unsigned key;
    int cursor, first, count, visible;
    int want_cursor, want_first;
  } cases[] = {
      {30018, 1, 1, 10, 5, 10, 6},  {30023, 10, 6, 10, 5, 1, 1},  {30023, 5, 1, 10, 5, 6, 2},
      {30018, 6, 6, 10, 5, 5, 5},   {30023, 2, 1, 3, 5, 3, 1},    {30018, 1, 1, 3, 5, 3, 1},
      {30020, 4, 2, 10, 5, 4, 2},
  };
  for (const auto& c : cases) {
    int cursor = c.cursor, first = c.first;
    list_cursor_move(c.key, &cursor, &first, c.count, c.visible);
    EXPECT_EQ(cursor, c.want_cursor) << c.key << " " << c.cursor;
    EXPECT_EQ(first, c.want_first) << c.key << " " << c.cursor;
  }
}

TEST(ColourTables, ListsAndKinds) {
  EXPECT_EQ(kColourList8.count, 8);
  EXPECT_EQ(kColourList10.count, 10);
  EXPECT_EQ(kColourList10.items[4].code, 2u);  // Green in the left column's fifth row
  EXPECT_EQ(kColourList10.items[4].y1, 120);
  EXPECT_EQ(kColourList10.items[9].code, 254u);
  // Items count from 0, so item 9 is the tenth and its key is the letter that follows 1 to 9.
  EXPECT_EQ(colour_item_key(9), 'A');
  uint16_t editor;
  uint32_t title;
  struct {
    int kind;
    uint16_t editor;
    uint32_t title;
  } kinds[] = {{1, 1, 940}, {6, 3, 942}, {13, 4, 941}, {14, 5, 941}, {15, 6, 941},
               {16, 7, 944}, {12, 3, 945}, {17, 0x8001, 946}, {18, 0x8001, 947}};
  for (const auto& k : kinds) {
    // Stops the test on failure, because the two values compared next are set only by this call.
    ASSERT_TRUE(style_item_kind(k.kind, &editor, &title)) << k.kind;
    EXPECT_EQ(editor, k.editor) << k.kind;
    EXPECT_EQ(title, k.title) << k.kind;
  }
  // Kinds 0 and 19 lie just outside the lowest and highest kinds in the table, 1 and 18.
  EXPECT_FALSE(style_item_kind(0, &editor, &title));
  EXPECT_FALSE(style_item_kind(19, &editor, &title));
}

TEST(UnitTables, CategoriesAndTabs) {
  struct {
    uint32_t code;
    int tabs, first, other;
  } cases[] = {{31071, 2, 1, 2}, {31074, 2, 7, 8}, {31075, 1, 9, 0}, {31070, 2, 14, 15},
               {31081, 1, 16, 0}, {31080, 0, 0, 0}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    // Starting at -1 shows that both outputs are written even for an unknown category, which gives
    // 0 tabs and two zeros.
    int first = -1, other = -1;
    EXPECT_EQ(unit_category_tabs(c.code, &first, &other), c.tabs) << c.code;
    EXPECT_EQ(first, c.first) << c.code;
    EXPECT_EQ(other, c.other) << c.code;
  }
  int units = 0;
  // Tab numbers start at 1, since 0 means no tab in the results above.
  for (int t = 1; t < kUnitTabCount; ++t) {
    units += static_cast<int>(kUnitTabs[t].count);
    for (uint32_t i = 0; i < kUnitTabs[t].count; ++i) EXPECT_EQ(kUnitTabs[t].units[i] >> 8, 0xE7);
  }
  EXPECT_EQ(units, 106);  // every unit token once
}
}  // namespace

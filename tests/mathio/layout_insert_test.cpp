// Layout measures, drawing and key insertion of 2-D expressions.
#include <cstring>
#include <string>
#include <vector>

#include "firmware/expr/mathio/insert/mathio_insert.h"
#include "firmware/expr/mathio/layout/mathio_layout.h"
#include "firmware/screen/video_memory.h"
#include "tests/mathio/math_line.h"
#include "tests/mathio/mathio_fixture.h"

namespace {
constexpr uint16_t kFrac = 0xBB, kSquare = 0x8B, kX = 0x90;

TEST_F(MathioTest, TemplateKeysTakeTheirOperands) {
  struct Case {
    std::vector<uint16_t> keys;
    const char* text;
    int cursor;
  };
  const Case cases[] = {
      {{'1', '2', kFrac}, "BB1D1A31321B1AD81B1E", 7},
      {{'1', '2', kFrac, '3'}, "BB1D1A31321B1A331B1E", 8},
      {{kFrac}, "BB1D1AD81B1AD81B1E", 3},
      {{kX, kSquare}, "90A81A321B", 5},
      {{kSquare}, "D8A81A321B", 0},
      {{'3', kFrac, '4'}, "BB1D1A331B1A341B1E", 7},
  };
  for (const Case& c : cases) {
    Line line;
    for (uint16_t k : c.keys) line.key(k);
    EXPECT_EQ(line.hex(), c.text);
    EXPECT_EQ(line.cursor, c.cursor) << c.text;
  }
}

TEST_F(MathioTest, FractionMeasureAndBar) {
  MathEditBuffer buffer = {};
  const MathText t = from_hex("BB1D1A3132331B1A341B1E");
  std::memcpy(buffer.text, t.bytes, sizeof buffer.text);
  uint16_t cursor = 0;
  MathBox box = {};
  disp_clear_work_area(7);
  EXPECT_TRUE(mathio_insert_token_into(&buffer, 0, false, &cursor, 0, false, true, false, &box));
  EXPECT_EQ(box.width, 62);
  EXPECT_EQ(box.height, 53);
  EXPECT_EQ(box.lower, 24);
  // The bar: the only rows with a run of 62 inked pixels, two of them.
  std::vector<int> bar_rows;
  for (int y = 0; y < kMathClipBottom; ++y) {
    int run = 0, longest = 0;
    for (int x = 0; x < kMathLineWidth; ++x) {
      run = video_read(x, y + kWorkTop) != kWhite ? run + 1 : 0;
      if (run > longest) longest = run;
    }
    if (longest >= 62) {
      EXPECT_EQ(longest, 62);
      bar_rows.push_back(y);
    }
  }
  ASSERT_EQ(bar_rows.size(), 2u);
  EXPECT_EQ(bar_rows[1], bar_rows[0] + 1);
}

TEST_F(MathioTest, LayoutRefusals) {
  struct Case {
    const char* hex;
    bool fits;
  };
  const Case cases[] = {
      {"7F5F1F1D1A311B1A321B1A331B1E", true},             // mixed fraction
      {"7F5F1F1D1A871B1A321B1A331B1E", true},             // a sign alone as the whole part
      {"7F5F1F1D1A901B1A321B1A331B1E", false},            // a letter in the whole part
      {"7F5F1F1D1A861D1A321B1E1B1A321B1A331B1E", false},  // a template in the whole part
      {"A51D1A321B1EA81A331B", false},                    // a power right after e^
      {"7F5C84311C321C3394", true},                       // 2-D list
      {"7F5C84311C7B3294", false},                        // a brace in a list element
      {"7F5DA4A4311C32B4A4331C34B4B4", true},             // 2-D matrix
      {"28BB1D1A311B1A321B1E29", true},                   // brackets around a fraction
      {"3129", true},                                     // an unmatched closer
      {"8D1A901C301C311B", true},                         // integral
      {"7F291A901C901C311C351B", true},                   // sigma sum
      {"7F261A90A81A321B1C331B", true},                   // d/dx
      {"7F851A321C381B", true},                           // log with base
  };
  for (const Case& c : cases) EXPECT_EQ(mathio_fits(from_hex(c.hex).bytes), c.fits) << c.hex;
}

TEST_F(MathioTest, LayoutRefusesWithAShortStack) {
  const MathText t = from_hex("BB1D1A311B1A321B1E");
  EXPECT_TRUE(mathio_fits(t.bytes));
  auto saved = g_mathio_stack_free;
  g_mathio_stack_free = [] { return int32_t{kMathStackReserve - 1}; };
  EXPECT_FALSE(mathio_fits(t.bytes));
  g_mathio_stack_free = saved;
}

TEST_F(MathioTest, BracketsGrowAroundTallContents) {
  MathBox line = {}, tall = {};
  ASSERT_TRUE(mathio_fits(from_hex("283129").bytes, &line));
  ASSERT_TRUE(mathio_fits(from_hex("28BB1D1A311B1A321B1E29").bytes, &tall));
  EXPECT_EQ(line.height, 24);
  EXPECT_EQ(tall.height, 53);
  EXPECT_EQ(tall.width, 18 + 26 + 18);
}

// Fractions stacked in numerators: each level adds a line and the bar.
std::string stacked_fractions(int levels) {
  std::string hex;
  for (int k = 0; k < levels; ++k) hex += "BB1D1A";
  hex += "D8";
  for (int k = 0; k < levels; ++k) hex += "1B1A321B1E";
  return hex;
}

TEST_F(MathioTest, AnInsertionThatWouldBeTooHighIsUndoneWithItsAttributes) {
  Line line(stacked_fractions(11));
  ASSERT_TRUE(mathio_fits(line.buffer.text));
  line.buffer.uses_attributes = 1;
  line.buffer.attributes[0] = 0x14;
  const std::string before = line.hex();
  line.cursor = 33;  // the innermost placeholder
  ASSERT_EQ(line.buffer.text[line.cursor], 0xD8);
  g_math_edit.last_key = 0;
  line.key(kFrac);
  EXPECT_EQ(line.hex(), before);
  EXPECT_EQ(line.cursor, 33);
  EXPECT_EQ(line.buffer.attributes[0], 0x14);
  EXPECT_EQ(g_math_edit.last_key, 0);
}

TEST_F(MathioTest, MatrixTemplatesAreRefusedPastSixRows) {
  Line line;
  g_math_edit.matrix_rows = 7;
  g_math_edit.matrix_columns = 1;
  line.key(0x7F5D);
  EXPECT_EQ(line.hex(), "");
  g_math_edit.matrix_rows = 2;
  g_math_edit.matrix_columns = 2;
  line.key(0x7F5D);
  EXPECT_EQ(line.hex(), "7F5DA4A4D81CD8B4A4D81CD8B4B4");
  EXPECT_EQ(line.cursor, 4);
}

TEST_F(MathioTest, InsertionsPastTheBufferDoNothing) {
  std::string hex;
  for (int i = 0; i < 254; ++i) hex += "31";
  Line line(hex);
  line.key(kFrac);
  EXPECT_EQ(line.hex(), hex);
  line.key('2');
  EXPECT_EQ(line.hex(), hex + "32");
  line.key('3');
  EXPECT_EQ(line.hex(), hex + "32");
}
}  // namespace

namespace {
// Inked pixels of the work area in a column range over the line's rows.
int dark_pixels(int x1, int x2) {
  int n = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = x1; x <= x2; ++x) n += video_read(x, y + kWorkTop) != kWhite;
  return n;
}

TEST_F(MathioTest, SelectedTokensAreDrawnReversed) {
  MathEditBuffer buffer = {};
  std::memcpy(buffer.text, "123", 3);
  std::memset(buffer.attributes, kMathPlainAttribute, sizeof buffer.attributes);
  uint16_t cursor = 1;
  g_setup_record[SETUP_SHIFT_STATE] = 2;
  g_math_edit.anchor = 0;
  disp_clear_work_area(7);
  mathio_insert_token_into(&buffer, 0, true, &cursor, 0, true, true, false, nullptr);
  const int selected = dark_pixels(0, 17), plain = dark_pixels(18, 35);
  g_math_edit.anchor = -1;
  g_setup_record[SETUP_SHIFT_STATE] = 0;
  EXPECT_GT(selected, 18 * 24 / 2);  // black paper under a white glyph
  EXPECT_LT(plain, 18 * 24 / 2);
}

// A selected token beside a taller one gets its paper over the line's whole
// height, so that the selection forms one band.
TEST_F(MathioTest, ASelectionFormsOneBand) {
  MathEditBuffer buffer = edit_buffer("3189BB1D1A311B1A321B1E");  // 1 + 1/2, the + and the fraction selected
  uint16_t cursor = 11;
  g_setup_record[SETUP_SHIFT_STATE] = 2;
  g_math_edit.anchor = 1;
  disp_clear_work_area(7);
  MathBox box = {};
  mathio_insert_token_into(&buffer, 0, true, &cursor, 0, true, true, false, &box);
  g_math_edit.anchor = -1;
  g_setup_record[SETUP_SHIFT_STATE] = 0;
  ASSERT_GT(box.height, 24);
  // The + stands in columns 18..35; its glyph cell is one line high.
  for (const int row : {1, box.height - 2}) {
    EXPECT_NE(video_read(20, row + kWorkTop), kWhite) << row;
    EXPECT_EQ(video_read(5, row + kWorkTop), kWhite) << row;  // the 1 is not selected
  }
}
}  // namespace

namespace {
// A line drawn at the top of the area looks as it does further down: its
// top is at its y offset, so nothing of it lands above that.
TEST_F(MathioTest, ALineKeepsItsTopAtItsYOffset) {
  constexpr int kDown = 40;
  const char* texts[] = {
      "32A81A331B",                    // power
      "A51D1A321B1E",                  // e^
      "B51D1A321B1E",                  // 10^
      "B81D1A331B1A381B1E",            // n-th root
      "861D1A321B1E",                  // square root
      "8D1A90A81A321B1C301C311B",      // integral
      "7F291A901C901C311C351B",        // sigma sum
      "7F261A90A81A321B1C331B",        // d/dx
      "7F851A321C381B",                // log with base
      "BB1D1A3132331B1A341B1E",        // fraction
      "BB1D1A32A81A331B1B1A341B1E",    // a power in a numerator
      "7F5C84311C321C3394",            // 2-D list
      "7F5DA4A4311C32B4A4331C34B4B4",  // 2-D matrix
  };
  for (const bool editing : {false, true})
    for (const char* hex : texts) {
      MathEditBuffer buffer = edit_buffer(hex);
      uint16_t cursor = 0;
      MathBox box = {};
      disp_clear_work_area(7);
      mathio_insert_token_into(&buffer, 0, editing, &cursor, 0, false, true, false, &box);
      const std::vector<uint16_t> at_top = work_rows(0, box.height, kMathLineWidth);
      disp_clear_work_area(7);
      mathio_insert_token_into(&buffer, 0, editing, &cursor, kDown, false, true, false, &box);
      EXPECT_TRUE(work_rows(kDown, box.height, kMathLineWidth) == at_top) << hex << (editing ? " edited" : "");
      EXPECT_TRUE(work_rows(0, kDown, kMathLineWidth) == std::vector<uint16_t>(kDown * kMathLineWidth, kWhite))
          << hex << (editing ? " edited" : "") << " above its top";
    }
}
}  // namespace

// The charset map: its rows for the codes the screens show, the strings it
// turns into UTF-8, and a drawn large glyph for every mapped character.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "firmware/screen/charset_map.h"
#include "firmware/screen/fonts/font_locate.h"

namespace {
using Range = std::pair<unsigned, unsigned>;

// Both ends of a range count, so {0x22, 0x29} gives eight codes and {0x2B, 0x2B} gives one. Codes
// come out in the order the ranges are written and repeats are kept, so the length of the result
// is exactly the sum of the range lengths.
std::vector<unsigned> expand(std::initializer_list<Range> ranges) {
  std::vector<unsigned> out;
  for (const Range& r : ranges)
    for (unsigned c = r.first; c <= r.second; ++c) out.push_back(c);
  return out;
}

// The pages of Character Select, in page order.
std::vector<std::vector<unsigned>> char_select_pages() {
  // A code may stand on several pages: 0x2B is on the first and, through 0x21 to 0x7E, on the
  // last. The last page shows how the sizes arise: 0x7E - 0x21 + 1 = 94. Changing a range here
  // changes a count expected in CharacterSelectPagesHaveTheirCounts.
  return {
      expand({{0x2B, 0x2B}, {0x2D, 0x2D}, {0xA9, 0xA9}, {0xB9, 0xB9}, {0x5E, 0x5E}, {0x2A, 0x2A}, {0x2F, 0x2F},
              {0x3D, 0x3D}, {0x11, 0x11}, {0x3C, 0x3C}, {0x3E, 0x3E}, {0x10, 0x10}, {0x12, 0x12}, {0x87, 0x87},
              {0xE5BE, 0xE5BF}, {0xE6B0, 0xE6B1}, {0xE5A3, 0xE5A4}, {0x7F50, 0x7F50}, {0xE5B0, 0xE5B0},
              {0xE5E4, 0xE5E4}, {0xE64F, 0xE64F}, {0x7F53, 0x7F53}, {0xE542, 0xE542}, {0x86, 0x86},
              {0xE551, 0xE551}, {0xE54F, 0xE54F}, {0xE6BB, 0xE6BB}, {0xE6B7, 0xE6B9}, {0xE5C0, 0xE5DF},
              {0xC2, 0xC3}, {0xCB, 0xCC}, {0x7FC7, 0x7FC7}, {0x7F54, 0x7F54}, {0x8C, 0x8C}, {0x9C, 0x9C},
              {0xAC, 0xAC}, {0xBC, 0xBC}, {0xE6BD, 0xE6CB}, {0xE6D6, 0xE6D6}, {0xE6CC, 0xE6D5}, {0xE6B2, 0xE6B5},
              {0xE6BC, 0xE6BC}, {0xE6B6, 0xE6B6}, {0xE6D7, 0xE6DE}, {0x90, 0x90}, {0xE6FB, 0xE6FE}}),
      expand({{0x21, 0x21}, {0xE5AC, 0xE5AC}, {0xE5AB, 0xE5AB}, {0x22, 0x29}, {0x2C, 0x2C}, {0x2E, 0x2E},
              {0x3A, 0x3B}, {0x3F, 0x40}, {0x5B, 0x5D}, {0x5F, 0x60}, {0x7B, 0x7E}, {0x13, 0x13}, {0xB5, 0xB5},
              {0xBB, 0xBB}, {0xE594, 0xE598}, {0xE590, 0xE593}, {0xE599, 0xE59E}, {0xE5A1, 0xE5A1},
              {0xE59F, 0xE59F}, {0xE5A2, 0xE5A2}, {0xE5A0, 0xE5A0}, {0xE5A5, 0xE5A7}, {0xE5B5, 0xE5B6},
              {0xE5B8, 0xE5BC}, {0xE690, 0xE699}, {0xE5E8, 0xE5EB}, {0xE69A, 0xE69D}, {0xE5EC, 0xE5EF},
              {0xE69E, 0xE6A2}, {0xE5AF, 0xE5AF}, {0xE6A3, 0xE6A8}, {0xE5AE, 0xE5AE}, {0xE6A9, 0xE6AA},
              {0xE5AD, 0xE5AD}, {0xE5E0, 0xE5E3}, {0xE5F0, 0xE5F5}, {0xE5FB, 0xE5FD}, {0xE6AE, 0xE6AE}}),
      expand({{0xE540, 0xE551}, {0xE553, 0xE558}, {0xE501, 0xE51E}, {0xE520, 0xE535}, {0xE560, 0xE57E},
              {0xE580, 0xE582}}),
      expand({{0xE640, 0xE658}, {0xE601, 0xE635}, {0xE660, 0xE67E}, {0xE680, 0xE682}}),
      expand({{0xE741, 0xE75A}, {0xE761, 0xE77A}}),
      expand({{0x21, 0x7E}}),
  };
}

// Codes whose display name is the character itself, and the "@" placeholder.
std::vector<unsigned> character_itself() {
  // The range 0x1A to 0x3F takes in the space, 0x20, which is why the glyph test makes an
  // exception for it. 0x7F and 0xE552 are left out on purpose: RowsFixedByTokenNames expects them
  // to have no row.
  return expand({{0x03, 0x03}, {0x07, 0x0D}, {0x10, 0x13}, {0x1A, 0x3F}, {0x40, 0x40}, {0x41, 0x7E},
                 {0x86, 0x87}, {0x8C, 0x8C}, {0x90, 0x90}, {0x9C, 0x9C}, {0xA9, 0xA9}, {0xAC, 0xAC},
                 {0xB5, 0xB5}, {0xB9, 0xB9}, {0xBB, 0xBC}, {0xC2, 0xC3}, {0xCB, 0xCC}, {0xD8, 0xD8},
                 {0x7F50, 0x7F50}, {0x7F53, 0x7F54}, {0x7FC7, 0x7FC7}, {0xE501, 0xE51E}, {0xE520, 0xE535},
                 {0xE540, 0xE551}, {0xE553, 0xE558}, {0xE560, 0xE57E}, {0xE580, 0xE582}, {0xE590, 0xE5A7},
                 {0xE5AB, 0xE5E4}, {0xE5E8, 0xE5F5}, {0xE5FB, 0xE5FD}, {0xE601, 0xE635}, {0xE640, 0xE658},
                 {0xE660, 0xE67E}, {0xE680, 0xE682}, {0xE690, 0xE6AA}, {0xE6AC, 0xE6AC}, {0xE6AE, 0xE6AE},
                 {0xE6B0, 0xE6DF}, {0xE6FB, 0xE6FE}, {0xE741, 0xE75A}, {0xE761, 0xE77A}});
}

bool has_ink(const FontHit& h) {
  // A large glyph is 18 pixels wide, which takes 3 bytes a row, so 72 bytes are 24 rows. The glyph
  // pointer must not be null.
  for (int i = 0; i < 72; ++i)
    if (h.glyph[i]) return true;
  return false;
}

TEST(Charset, CharacterSelectPagesHaveTheirCounts) {
  auto pages = char_select_pages();
  // The loop is bounded by the pages, not by this array, so a new page needs its count added here
  // at the same position.
  const size_t counts[] = {120, 110, 110, 112, 52, 94};
  for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i].size(), counts[i]) << "page " << i + 1;
}

TEST(Charset, EveryShownCharacterHasARowAndALargeGlyph) {
  std::vector<unsigned> all = character_itself();
  // Codes that are both in the list and on a page are simply tested twice, so no duplicates are
  // removed.
  for (const auto& page : char_select_pages()) all.insert(all.end(), page.begin(), page.end());
  for (unsigned code : all) {
    SCOPED_TRACE(::testing::Message() << std::hex << "0x" << code);
    EXPECT_NE(charset_code_to_unicode(code), nullptr);
    FontHit h = font_locate(FontId::large, code);
    // ASSERT leaves the test at the first missing glyph, because has_ink would read through the
    // null pointer.
    ASSERT_NE(h.glyph, nullptr);
    // The space has a glyph but nothing drawn in it.
    if (code != 0x20) {
      EXPECT_TRUE(has_ink(h));
    }
  }
}

TEST(Charset, RowsFixedByTokenNames) {
  struct {
    unsigned code;
    // A string and not a single character, because one code can stand for two: 0xE5CA is a
    // superscript minus followed by a superscript one.
    std::u32string text;
  } cases[] = {
      {0x41, U"A"},         {0xE551, U"\u03A3"}, {0xE647, U"\u03B8"}, {0xE64F, U"\u03C0"},
      {0xE64B, U"\u03BC"},  {0xE5C2, U"\u00B2"}, {0xE691, U"\u2192"}, {0xE540, U"\u0391"},
      {0xE558, U"\u03A9"},  {0xE640, U"\u03B1"}, {0xE658, U"\u03C9"}, {0xE656, U"\u03C7"},
      {0xE5CA, U"\u207B\u00B9"}, {0x9C, U"\u00B0"}, {0xE6BB, U"\u222B"}, {0xE5D1, U"\u2081"},
  };
  for (const auto& c : cases) {
    const char32_t* got = charset_code_to_unicode(c.code);
    // A string cannot be built from a null pointer, so a missing row has to end the test here.
    ASSERT_NE(got, nullptr) << std::hex << c.code;
    EXPECT_EQ(std::u32string(got), c.text) << std::hex << c.code;
  }
  // Codes without a row give null, not an empty string. 0xE552 is a gap inside a mapped block,
  // between 0xE551 and 0xE553.
  for (unsigned none : {0x00u, 0x7Fu, 0xF700u, 0xF9C8u, 0xE552u, 0xE800u})
    EXPECT_EQ(charset_code_to_unicode(none), nullptr) << std::hex << none;
  EXPECT_STREQ(charset_code_to_utf8(0xE64F), "\xCF\x80");
}

TEST(Charset, StringsToUtf8) {
  // 0xE6, 0xE5 and 0xF7 each take the next byte as their partner. The pair 0xF7 0x00 has a zero as
  // its second half, which must not end the string: the 'x' behind it still appears in both
  // results.
  const uint8_t text[] = {'A', 0xE6, 0x4F, '=', 0xE5, 0xC2, 0xF7, 0x00, 'x', 0};
  EXPECT_EQ(charset_to_utf8(text), "A\u03C0=\u00B2\uFFFDx");
  // The trace style names an unmapped code in hex, where the default style puts U+FFFD and loses
  // which code it was.
  EXPECT_EQ(charset_to_utf8(text, CharsetStyle::trace), "A\u03C0=\u00B2\\{F700}x");
  const uint8_t quoted[] = {'"', '\\', 'a', 0};
  // The trace style also puts a backslash before quotes and backslashes, so its own \{...} marks
  // stay distinct from text. The default style leaves both characters as they are.
  EXPECT_EQ(charset_to_utf8(quoted, CharsetStyle::trace), "\\\"\\\\a");
  EXPECT_EQ(charset_to_utf8(quoted), "\"\\a");
  // Both bytes are unmapped codes of one byte, still written with four digits. 0xFF does not take
  // a partner, so the zero after it ends the string.
  const uint8_t control[] = {0x02, 0xFF, 0};
  EXPECT_EQ(charset_to_utf8(control, CharsetStyle::trace), "\\{0002}\\{00FF}");
  EXPECT_EQ(charset_to_utf8(nullptr), "");
}

TEST(Charset, EngineeringPrefixesAreDrawn) {
  // The one-byte metric prefixes of Eng results (femto to exa), in the large
  // and the medium font alike.
  const std::pair<unsigned, const char*> prefixes[] = {{0x01, "f"}, {0x03, "n"}, {0x07, "M"}, {0x08, "G"},
                                                       {0x09, "T"}, {0x0A, "P"}, {0x0B, "E"}};
  for (const auto& [code, text] : prefixes) {
    SCOPED_TRACE(::testing::Message() << std::hex << "0x" << code);
    EXPECT_STREQ(charset_code_to_utf8(code), text);
    EXPECT_TRUE(has_ink(font_locate(FontId::large, code)));
    const FontHit medium = font_locate(FontId::medium, code);
    ASSERT_NE(medium.glyph, nullptr);
    // A glyph pointer alone proves little in the medium font: 0x02, for one, has an entry there of
    // width 0.
    EXPECT_GT(medium.width, 0);
  }
}

TEST(Charset, RowsAreSortedAndUnique) {
  // The strict comparison rejects a repeated code as well as a wrong order. Starting at 1 keeps i
  // - 1 inside the table.
  for (unsigned i = 1; i < kCharsetRowCount; ++i) EXPECT_LT(kCharsetRows[i - 1].code, kCharsetRows[i].code);
}
// 0xE5A6 is the multiplication sign (a picture's width x height); drawn
// with the same glyph as the sign of 0xA9. The calculator has no euro sign.
TEST(Charset, E5A6IsTheMultiplicationSign) {
  ASSERT_NE(charset_code_to_unicode(0xE5A6), nullptr);
  EXPECT_EQ(std::u32string(charset_code_to_unicode(0xE5A6)), U"\u00D7");
  EXPECT_EQ(charset_unicode_to_code(U'\u00D7'), 0xE5A6u) << "the Character Select page's code";
  // Zero is the answer for a character that has no code.
  EXPECT_EQ(charset_unicode_to_code(U'\u20AC'), 0u);
  for (FontId font : {FontId::large, FontId::medium}) {
    const FontHit sign = font_locate(font, 0xE5A6), times = font_locate(font, 0xA9);
    ASSERT_TRUE(sign.glyph && times.glyph);
    // The byte count below is worked out from one width and used for both glyphs, so the widths
    // must agree first.
    ASSERT_EQ(sign.width, times.width);
    const size_t bytes = static_cast<size_t>(font_rows(font)) * ((sign.width + 7) / 8);
    // The length is passed explicitly because a bitmap contains zero bytes, at which a plain C
    // string would stop.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sign.glyph), bytes),
              std::string(reinterpret_cast<const char*>(times.glyph), bytes))
        << "font " << static_cast<int>(font);
    EXPECT_TRUE(has_ink(sign));
  }
}

// Text for a PC program: plain bytes stay, other characters by the map, a
// lead byte takes its partner, whole characters only.
TEST(Charset, CalculatorTextToUtf8ForPrograms) {
  // 0x0A occurs twice with different meanings: after 0xE6 it is the second half of the letter
  // 0xE60A, and alone it is a line feed that passes through unchanged.
  const uint8_t text[] = {'s', '=', '"', 0xE6, 0x0A, 0xE5, 0xA6, '"', '\n', 0x10, 0};
  char out[64];
  // The count is in UTF-8 bytes without the terminator: three plain bytes, 2 for the letter, 2 for
  // the sign, quote and line feed, then 3 for U+2264, which makes 12.
  EXPECT_EQ(charset_calc_to_utf8(text, out, sizeof out), 12u);
  EXPECT_STREQ(out, "s=\"\u00E9\u00D7\"\n\u2264");
  // Six bytes hold five and the terminator. The three plain bytes and the two of U+00E9 fill them,
  // so the two-byte sign that follows is left out whole.
  EXPECT_EQ(charset_calc_to_utf8(text, out, 6), 5u) << "no character cut in half";
  EXPECT_STREQ(out, "s=\"\u00E9");
}

TEST(Charset, Utf8CharactersToCodes) {
  struct Case {
    const char* utf8;
    // The length tells two kinds of failure apart. A well-formed character without a code, such as
    // U+20AC, gives its length 3 and code 0; malformed input gives 0 for both. The malformed cases
    // are a cut-off sequence, an overlong zero, a surrogate and a value above U+10FFFF.
    unsigned length, code;
  } cases[] = {
      {"\u00E9", 2, 0xE60A}, {"\u03C0", 2, 0xE64F}, {"\u00D7x", 2, 0xE5A6}, {"\u20AC", 3, 0},           {"A", 1, 'A'},
      {"\xC3", 0, 0},        {"\xC0\x80", 0, 0},    {"\xED\xA0\x80", 0, 0}, {"\xF4\x90\x80\x80", 0, 0},
  };
  for (const Case& c : cases) {
    // 99 is no expected length, so the check below also proves that the call writes the length
    // when it fails.
    unsigned length = 99;
    const auto* p = reinterpret_cast<const uint8_t*>(c.utf8);
    EXPECT_EQ(charset_utf8_to_code(p, std::strlen(c.utf8), &length), c.code) << c.utf8;
    EXPECT_EQ(length, c.length) << c.utf8;
  }
}
}  // namespace

namespace {
// Paper pixels of a glyph that ink encloses (not reached from its edge).
int enclosed_paper(FontId font, const FontHit& h) {
  const int rows = font_rows(font), width = h.width, stride = (width + 7) / 8;
  // Rows are padded to whole bytes and the leftmost pixel is the highest bit: x = 10 is bit 5 of
  // the row's second byte.
  auto ink = [&](int x, int y) { return (h.glyph[y * stride + x / 8] >> (7 - x % 8)) & 1; };
  std::vector<char> outside(static_cast<size_t>(rows * width), 0);
  std::vector<std::pair<int, int>> todo;
  // The flood starts from all the paper pixels on the border, since outside paper may touch any
  // side.
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < width; ++x)
      if ((x == 0 || y == 0 || x == width - 1 || y == rows - 1) && !ink(x, y)) todo.push_back({x, y});
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    // Neighbours are pushed unchecked, so the bounds tests must come first, before ink and outside
    // are indexed. Skipping pixels already marked is what makes the loop end.
    if (x < 0 || y < 0 || x >= width || y >= rows || ink(x, y) || outside[y * width + x]) continue;
    outside[y * width + x] = 1;
    // Only the four straight neighbours are followed, so paper that meets the outside just at a
    // corner still counts as enclosed.
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  int n = 0;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < width; ++x) n += !ink(x, y) && !outside[y * width + x];
  return n;
}
}  // namespace

// The function list's marks: the graph letters read r, X and Y; the selected
// relations are their signs white in a filled box, while the plain signs
// keep their own codes for text coming in.
TEST(Charset, FunctionListMarks) {
  const std::pair<unsigned, const char*> rows[] = {{0xE5B2, "r"},      {0xE5B3, "X"},     {0xE5B4, "Y"},
                                                   {0xE5B8, "="},      {0xE5B9, "<"},     {0xE5BA, ">"},
                                                   {0xE5BB, "\u2A7D"}, {0xE5BC, "\u2A7E"}};
  for (const auto& [code, text] : rows) EXPECT_STREQ(charset_code_to_utf8(code), text) << std::hex << code;
  // The boxed relations show U+2A7D and U+2A7E, the plain ones U+2264 and U+2265, so those never
  // compete for a code. The equals sign does belong to two rows, and the way back must choose the
  // ASCII one.
  EXPECT_EQ(charset_unicode_to_code(U'\u2264'), 0x10u);
  EXPECT_EQ(charset_unicode_to_code(U'\u2265'), 0x12u);
  EXPECT_EQ(charset_unicode_to_code(U'='), static_cast<unsigned>('='));
  for (FontId font : {FontId::large, FontId::medium})
    for (unsigned code = 0xE5B8; code <= 0xE5BC; ++code) {
      const FontHit h = font_locate(font, code);
      ASSERT_NE(h.glyph, nullptr);
      // A white sign in a filled box is paper shut in by ink. A plain equals sign encloses none
      // and would give 0, so the threshold tells the two apart.
      EXPECT_GE(enclosed_paper(font, h), 10) << std::hex << code << " font " << static_cast<int>(font);
    }
}

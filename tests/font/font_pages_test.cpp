// The page rules of the calculator fonts and the code-page fetchers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/fonts/font_locate.h"

namespace {
// What font_locate should report for one code in one font. When page is empty, index and end are
// not compared, so their values in such rows are only placeholders. A width of -1 suits glyphs
// whose exact width is the font data's own affair.
struct PageCase {
  FontId font;
  unsigned code;
  const char* page;  // "" for no glyph
  int index;
  int width;         // -1: any width above 0
  bool end;
};

// The code is padded to four digits, so 0x41 appears as 0x0041. snprintf cuts a longer text to the
// buffer and still terminates it.
std::string describe(const PageCase& c) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s 0x%04X", font_name(c.font), c.code);
  return buf;
}

// Worked rows: in gb24, 0xF7FE has b1 & 15 = 7 and 0xFE - 0x9F = 95, so its index is 95 x 7 + 95 =
// 760, while 0xB0A1 gives 0 + 2. In sjis24 the high nibble picks the table and the other twelve
// bits are the index, so 0x82A0 is 0x2A0 in table 8. In the medium 0xE7 list the last code has
// index 78, and codes not listed land on the end record, 79. The same rows also feed
// LookupsAgreeWithLocate, so a new row is tested there too.
const PageCase kPageCases[] = {
    // Large: one-byte table, 0xE5/0xE6 tables, 0xE7 with glyph 0 above 0xAF,
    // 0x7F with five glyphs, the user slots, nothing else.
    {FontId::large, 0x41, "00", 0x41, 18, false},
    {FontId::large, 0x00, "00", 0, 18, false},
    {FontId::large, 0xE551, "E5", 0x51, 18, false},
    {FontId::large, 0xE6FF, "E6", 0xFF, 18, false},
    {FontId::large, 0xE7AF, "E7", 0xAF, 18, false},
    {FontId::large, 0xE7B0, "E7", 0, 18, false},
    {FontId::large, 0xE7FF, "E7", 0, 18, false},
    {FontId::large, 0x7F50, "7F", 1, 18, false},
    {FontId::large, 0x7F53, "7F", 2, 18, false},
    {FontId::large, 0x7F54, "7F", 3, 18, false},
    {FontId::large, 0x7FC7, "7F", 4, 18, false},
    {FontId::large, 0x7F51, "7F", 0, 18, false},
    {FontId::large, 0xF712, "F7", 0, 18, false},
    {FontId::large, 0xF785, "F7", 0, 18, false},  // the form line's dot, not the user slot
    {FontId::large, 0xF9FF, "F9", 0, 18, false},
    {FontId::large, 0xE841, "", 0, 0, false},
    {FontId::large, 0x8140, "", 0, 0, false},
    // Medium: one-byte index, 0x7F default entry, the 0xE7 list and its end
    // record, the blank user slots of width 0, nothing else.
    {FontId::medium, 0x41, "00", 0x41, -1, false},
    {FontId::medium, 0x01, "00", 0x01, -1, false},  // the femto prefix
    {FontId::medium, 0x02, "00", 0x02, 0, false},
    {FontId::medium, 0xE540, "E5", 0x40, -1, false},
    {FontId::medium, 0xE6BB, "E6", 0xBB, -1, false},
    {FontId::medium, 0x7FC7, "7F", 4, -1, false},
    {FontId::medium, 0x7F00, "7F", 0, 0, false},
    {FontId::medium, 0xE730, "E7", 0, -1, false},
    {FontId::medium, 0xE7AF, "E7", 78, -1, false},
    {FontId::medium, 0xE7C0, "E7", 79, 0, true},
    {FontId::medium, 0xE740, "E7", 79, 0, true},
    {FontId::medium, 0xF741, "F7", 0, 0, false},
    {FontId::medium, 0xF900, "F9", 0, 0, false},
    {FontId::medium, 0xE841, "", 0, 0, false},
    // Small: 0xE7 digits and letters fold to ASCII; 0x7F, 0xE5, 0xE6 entries.
    {FontId::small, 0xE741, "00", 0x41, -1, false},
    {FontId::small, 0xE77A, "00", 0x7A, -1, false},
    {FontId::small, 0xE739, "00", 0x39, -1, false},
    {FontId::small, 0xE740, "", 0, 0, false},
    {FontId::small, 0x7F50, "7F", 1, -1, false},
    {FontId::small, 0x7F54, "7F", 3, -1, false},
    {FontId::small, 0x7FC7, "7F", 0, 0, false},
    {FontId::small, 0xE5A9, "E5", 1, -1, false},
    {FontId::small, 0xE5AA, "E5", 2, -1, false},
    {FontId::small, 0xE5D0, "E5", 3, -1, false},
    {FontId::small, 0xE5C0, "E5", 4, -1, false},
    {FontId::small, 0xE5C9, "E5", 13, -1, false},
    {FontId::small, 0xE5E4, "E5", 14, -1, false},
    {FontId::small, 0xE541, "E5", 0, 0, false},
    {FontId::small, 0xE6FB, "E6", 0, -1, false},
    {FontId::small, 0xE6FE, "E6", 3, -1, false},
    {FontId::small, 0xE640, "E6", 0, -1, false},
    {FontId::small, 0xF741, "", 0, 0, false},
    // Second small: no 0xE6 page; 0xE5 only A9, AA, D0.
    {FontId::small2, 0xE741, "00", 0x41, -1, false},
    {FontId::small2, 0xE5D0, "E5", 3, -1, false},
    {FontId::small2, 0xE5C2, "E5", 0, 0, false},
    {FontId::small2, 0x7F53, "7F", 2, -1, false},
    {FontId::small2, 0xE6FB, "", 0, 0, false},
    // Label: 128 entries, codes from 128 take entry 0, the two lists of 26.
    {FontId::label, 0x41, "00", 0x41, -1, false},
    {FontId::label, 0x80, "00", 0, 0, false},
    {FontId::label, 0xE501, "E5", 1, -1, false},
    {FontId::label, 0xE506, "E5", 0, 0, false},
    {FontId::label, 0xE520, "E5", 24, -1, false},
    {FontId::label, 0xE5A7, "E5", 26, -1, false},
    {FontId::label, 0xE61F, "E6", 24, -1, false},
    {FontId::label, 0xE625, "E6", 26, -1, false},
    {FontId::label, 0xE6A7, "E6", 0, 0, false},
    {FontId::label, 0x7F50, "", 0, 0, false},
    // 936: nibble tables, 95 x (b1 & 15) + b2 - 0x9F, one-byte codes handed on.
    {FontId::gb24, 0xB0A1, "B", 2, 24, false},
    {FontId::gb24, 0xA1A1, "A", 97, 24, false},
    {FontId::gb24, 0xF7FE, "F", 95 * 7 + 95, 24, false},
    {FontId::gb24, 0xB09F, "B", 0, 0, false},
    {FontId::gb24, 0xB07F, "", 0, 0, false},
    {FontId::gb24, 0xB0FF, "", 0, 0, false},
    {FontId::gb24, 0x8140, "blank", 0, 0, false},
    {FontId::gb24, 0x9FFE, "blank", 0, 0, false},
    {FontId::gb24, 0x8100, "", 0, 0, false},
    {FontId::gb24, 0x41, "00", 0x41, 18, false},
    {FontId::gb24, 0x7F, "", 0, 0, false},
    {FontId::gb16, 0xB0A1, "B", 2, 16, false},
    {FontId::gb16, 0x41, "00", 0x41, -1, false},
    // 932: the indexes of nibbles 8, 9, E; width 0 gives the block's first glyph.
    {FontId::sjis24, 0x82A0, "8", 0x2A0, 24, false},
    {FontId::sjis24, 0x889F, "8", 0x89F, 24, false},
    {FontId::sjis24, 0x9000, "9", 0, 0, false},
    {FontId::sjis24, 0xE040, "E", 0x040, 24, false},
    {FontId::sjis24, 0xF040, "", 0, 0, false},
    {FontId::sjis24, 0xA1A1, "", 0, 0, false},
    {FontId::sjis24, 0x41, "00", 0x41, 18, false},
    {FontId::sjis16, 0x82A0, "8", 0x2A0, 16, false},
    {FontId::sjis16, 0x41, "00", 0x41, -1, false},
};

TEST(FontPages, EveryPageRule) {
  for (const PageCase& c : kPageCases) {
    SCOPED_TRACE(describe(c));
    FontHit h = font_locate(c.font, c.code);
    EXPECT_STREQ(h.page, c.page);
    // Without a page there must be neither glyph nor width, and the checks further down do not
    // apply.
    if (!*c.page) {
      EXPECT_EQ(h.glyph, nullptr);
      EXPECT_EQ(h.width, 0);
      continue;
    }
    // This ends the whole test, whereas the EXPECT checks let the remaining rows run and report.
    ASSERT_NE(h.glyph, nullptr);
    EXPECT_EQ(h.index, c.index);
    EXPECT_EQ(h.end, c.end);
    // A negative width in the table asks only that something is drawn, not how wide it is.
    if (c.width < 0) {
      EXPECT_GT(h.width, 0);
    } else {
      EXPECT_EQ(h.width, c.width);
    }
  }
}

// The public lookups give what font_locate found.
TEST(FontPages, LookupsAgreeWithLocate) {
  using Lookup = const uint8_t* (*)(unsigned, int*);
  // Each public lookup is paired with the font it should serve. They share one signature, so a
  // single loop can drive them all.
  struct {
    FontId font;
    Lookup lookup;
  } fonts[] = {{FontId::large, font_glyph_large},   {FontId::medium, font_glyph_medium},
               {FontId::small, font_glyph_small},   {FontId::small2, font_glyph_small2},
               {FontId::label, font_glyph_label},   {FontId::gb24, font_gb24_glyph},
               {FontId::gb16, font_gb16_glyph},     {FontId::sjis24, font_sjis24_glyph},
               {FontId::sjis16, font_sjis16_glyph}};
  for (const auto& f : fonts) {
    // Every code goes to every font, not just to the font of its row, so codes foreign to a font
    // are covered as well.
    for (const PageCase& c : kPageCases) {
      // -5 is no possible width, so the comparison below fails if a lookup returns without writing
      // it, also when it finds no glyph.
      int w = -5;
      const uint8_t* g = f.lookup(c.code, &w);
      FontHit h = font_locate(f.font, c.code);
      EXPECT_EQ(g, h.glyph) << describe(c) << " in " << font_name(f.font);
      EXPECT_EQ(w, h.width) << describe(c) << " in " << font_name(f.font);
      // The width pointer is optional: passing null must give the same glyph.
      EXPECT_EQ(f.lookup(c.code, nullptr), g);
    }
  }
}

TEST(FontPages, PageLookupsMatchTheirFonts) {
  int w1, w2;
  // These checks compare addresses, not pictures: both ways must lead to the same stored glyph.
  EXPECT_EQ(font_glyph_large_7f(0x7F53, &w1), font_glyph_large(0x7F53, &w2));
  // The codes differ on purpose. Neither 0x7F99 nor 0x7F00 has a medium glyph of its own, so both
  // must reach the shared default entry.
  EXPECT_EQ(font_glyph_medium_7f(0x7F99, &w1), font_glyph_medium(0x7F00, &w2));
  EXPECT_EQ(font_glyph_medium_e7(0xE761, &w1), font_glyph_medium(0xE761, &w2));
  EXPECT_EQ(w1, w2);
  EXPECT_EQ(font_glyph_small_7f(0x7F54, &w1), font_glyph_small(0x7F54, &w2));
  EXPECT_EQ(font_glyph_small_e5(0xE5C5, &w1), font_glyph_small(0xE5C5, &w2));
  EXPECT_EQ(font_glyph_small_e6(0xE6FD, &w1), font_glyph_small(0xE6FD, &w2));
  EXPECT_EQ(font_glyph_small2_7f(0x7F50, &w1), font_glyph_small2(0x7F50, &w2));
  EXPECT_EQ(font_glyph_small2_e5(0xE5AA, &w1), font_glyph_small2(0xE5AA, &w2));
  EXPECT_EQ(font_glyph_label_e5(0xE525, &w1), font_glyph_label(0xE525, &w2));
  EXPECT_EQ(font_glyph_label_e6(0xE601, &w1), font_glyph_label(0xE601, &w2));
  // The first argument is the high nibble of the code, which chooses the table: 0xB for 0xB0A1.
  EXPECT_EQ(font_gb24_page(0xB, 0xB0A1, &w1), font_gb24_glyph(0xB0A1, &w2));
  EXPECT_EQ(w1, 24);
  // The index rule would give 95 + 0 = 95 here, which is the number of 0xC0FE, so a second byte
  // this low must not be put through it.
  EXPECT_EQ(font_gb16_page(0xC, 0xC19F, &w1), font_gb16_glyph(0xC19F, &w2));
  EXPECT_EQ(w1, 0);  // a second byte below 0xA0 gives glyph 0, width 0
  EXPECT_EQ(font_gb16_page(0xC, 0xC1A0, &w1), font_gb16_glyph(0xC1A0, &w2));
  EXPECT_EQ(w1, 16);  // 0xA0 is number 96: an empty place, drawn blank
}

// The medium font's 0xE7 list holds exactly these 79 codes, in order.
TEST(FontPages, MediumE7ListHoldsItsCodes) {
  std::vector<unsigned> codes;
  // The order of these loops is part of the test, because a code's position in the vector is the
  // index expected of it.
  for (unsigned c = 0xE730; c <= 0xE739; ++c) codes.push_back(c);
  for (unsigned c = 0xE741; c <= 0xE75A; ++c) codes.push_back(c);
  for (unsigned c = 0xE761; c <= 0xE77A; ++c) codes.push_back(c);
  for (unsigned c : {0xE785, 0xE788, 0xE789, 0xE790, 0xE795, 0xE796, 0xE798, 0xE79A, 0xE79E, 0xE7A2, 0xE7A5,
                     0xE7A6, 0xE7AB, 0xE7AC, 0xE7AD, 0xE7AE, 0xE7AF})
    codes.push_back(c);
  // 10 digits, 26 capitals, 26 small letters and 17 single codes make 79.
  ASSERT_EQ(codes.size(), 79u);
  for (size_t i = 0; i < codes.size(); ++i) {
    FontHit h = font_locate(FontId::medium, codes[i]);
    EXPECT_FALSE(h.end) << std::hex << codes[i];
    // So 0xE730 has index 0, 0xE741 has 10, 0xE761 has 36, 0xE785 has 62 and 0xE7AF has 78.
    EXPECT_EQ(h.index, static_cast<int>(i)) << std::hex << codes[i];
    EXPECT_GT(h.width, 0) << std::hex << codes[i];
  }
  // 0xE700 is not in the list, so it supplies the end record that the other unlisted codes must
  // share.
  FontHit end = font_locate(FontId::medium, 0xE700);
  // All 256 low bytes are tried, so a code added to the font's list but not to the one above is
  // noticed.
  for (unsigned low = 0; low < 256; ++low) {
    unsigned code = 0xE700 | low;
    bool listed = false;
    for (unsigned c : codes) listed = listed || c == code;
    if (listed) continue;
    FontHit h = font_locate(FontId::medium, code);
    EXPECT_TRUE(h.end) << std::hex << code;
    EXPECT_EQ(h.glyph, end.glyph);
    EXPECT_EQ(h.width, 0);
  }
}

// The user slots are writable memory, blank until someone writes them.
TEST(FontPages, UserSlotsAreBlankAndWritable) {
  // Slot 0 belongs to lead byte 0xF7 and slot 1 to 0xF9. This looks at global memory, so it holds
  // only while other tests leave the slots as they found them.
  for (int slot = 0; slot < 2; ++slot) {
    for (uint8_t b : g_font_large_user[slot]) EXPECT_EQ(b, 0);
    EXPECT_EQ(g_font_medium_user[slot].entry.width, 0);
  }
  int w;
  // The second byte does not matter: any code such as 0xF9AB gives the one slot of its lead byte.
  const uint8_t* g = font_glyph_large(0xF9AB, &w);
  EXPECT_EQ(g, g_font_large_user[1]);
  EXPECT_EQ(font_glyph_large(0xF701, &w), g_font_large_user[0]);
  // 0xF785 is the exception, with a glyph of its own that writing to the slot does not change.
  EXPECT_NE(font_glyph_large(0xF785, &w), g_font_large_user[0]);
  // Written through the global and read back through the lookup, which shows that the lookup
  // serves the slot's present contents.
  g_font_medium_user[0].entry.width = 7;
  g_font_medium_user[0].bitmap[0] = 0x80;
  g = font_glyph_medium(0xF701, &w);
  EXPECT_EQ(w, 7);
  EXPECT_EQ(g[0], 0x80);
  // The slot outlives the test. Left at width 7, it would break the rows of kPageCases that expect
  // 0xF741 to have width 0.
  g_font_medium_user[0] = MediumUserSlot{};
}

TEST(FontPages, FetcherKindsFollowTheSlots) {
  // The fetchers are global too, so the test sets its own starting point and does not rely on what
  // ran before.
  font_clear_fetchers();
  EXPECT_EQ(font_fetcher24_kind(), 0);
  EXPECT_EQ(font_fetcher16_kind(), 0);
  font_install_gb_fetchers();
  EXPECT_EQ(g_font_fetcher24, &font_gb24_glyph);
  EXPECT_EQ(g_font_fetcher16, &font_gb16_glyph);
  EXPECT_EQ(font_fetcher24_kind(), 1);
  EXPECT_EQ(font_fetcher16_kind(), 1);
  font_install_sjis_fetchers();
  EXPECT_EQ(font_fetcher24_kind(), 2);
  EXPECT_EQ(font_fetcher16_kind(), 2);
  // A lambda without captures converts to a plain function pointer. Matching neither built-in
  // fetcher, it must be reported as 16.
  g_font_fetcher24 = [](unsigned, int* w) -> const uint8_t* {
    *w = 0;
    return nullptr;
  };
  EXPECT_EQ(font_fetcher24_kind(), 16);
  // The two slots are judged separately: replacing the 24 fetcher leaves the 16 one at its
  // Shift-JIS kind.
  EXPECT_EQ(font_fetcher16_kind(), 2);
  // An empty slot counts as kind 0, the same as after clearing.
  g_font_fetcher16 = nullptr;
  EXPECT_EQ(font_fetcher16_kind(), 0);
  // Takes the test's own fetcher out again, so that it does not stay installed for later tests.
  font_clear_fetchers();
  EXPECT_EQ(font_fetcher24_kind(), 0);
}

bool has_ink(const FontHit& h) {
  // The size follows from the hit itself: a 24-pixel glyph has 3 bytes a row, a 16-pixel one 2.
  // With width 0 the loop never runs and the answer is false without touching the glyph; any other
  // width needs a glyph that is not null.
  int stride = (h.width + 7) / 8;
  for (int i = 0; i < stride * font_rows(h.font); ++i)
    if (h.glyph[i]) return true;
  return false;
}

// Code-page glyphs come from the rendered tables: an ideograph has ink, an
// empty place of the table is blank.
TEST(FontPages, CodePageGlyphsAreDrawn) {
  for (FontId f : {FontId::gb24, FontId::gb16}) {
    EXPECT_TRUE(has_ink(font_locate(f, 0xB0A1))) << font_name(f);  // the first level-1 ideograph
    EXPECT_TRUE(has_ink(font_locate(f, 0xD6D0))) << font_name(f);
    // The place exists in table A, at 95 x 10 + 2 = 952, so this tests an empty entry and not a
    // code outside the table.
    FontHit empty = font_locate(f, 0xAAA1);  // row 10 of GB 2312 is unassigned
    EXPECT_FALSE(has_ink(empty)) << font_name(f);
  }
  for (FontId f : {FontId::sjis24, FontId::sjis16}) {
    EXPECT_TRUE(has_ink(font_locate(f, 0x82A0))) << font_name(f);  // hiragana a
    EXPECT_TRUE(has_ink(font_locate(f, 0x93FA))) << font_name(f);
    // 0x00 cannot be the second byte of a Shift-JIS character, so nothing may be drawn for it.
    EXPECT_EQ(font_locate(f, 0x8100).width, 0) << font_name(f);
  }
}
}  // namespace

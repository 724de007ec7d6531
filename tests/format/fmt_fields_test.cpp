// Fixed-width fields: budgets, cutting, suffix forms and placement.
#include <cstring>
#include <string>

#include "firmware/format/digits/fmt_text.h"
#include "firmware/format/fields/fmt_fields.h"
#include "firmware/kernel/kern_state.h"
#include "tests/format/fmt_fixture.h"

namespace {
using Field = char* (*)(const CalcValue*, char*);
struct Case {
  Field field;
  const char* value;
  std::string text;
};

TEST_F(FmtTest, FieldsCutToTheirWidth) {
  const Case cases[] = {
      {fmt_value_6, "0.666666666666667", "0.6666"},  // cut, not rounded to 0.6667
      {fmt_value_6, "123456", "123456"},
      {fmt_value_6, "-12345", "{87}12345"},
      {fmt_value_6, "1234567", "1.23{0F}6"},
      {fmt_value_6, "0.001", "  1{0F}{87}3"},
      {fmt_value_6, "1,2", "  1+2{7F}{50}"},
      {fmt_value_6, "123,456", "123+4>"},
      {fmt_value_6, "-1.5E-20", "{87}1{0F}{87}20"},
      {fmt_value_6_frac, "-1", " 1{7F}{54}180"},
      {fmt_value_13, "1E15", "         1{0F}15"},
      {fmt_value_13, "1.23456789876E15", "1.23456789{0F}15"},
      {fmt_value_13, "-0.0123456789876", "{87}0.0123456789"},
      {fmt_value_13, "1,1", "ERROR"},
      {fmt_value_14, "-1.5,2.25", "    {87}1.5+2.25{7F}{50}"},
      {fmt_value_14_frac, "0,1", "          1{7F}{54}90"},
      {fmt_value_geometry, "1E7", "1" + fmt_s(7) + "     "},
      {fmt_value_geometry, "-123.456,1", "{87}123.456+{7F}{50}    "},
      {fmt_value_geometry_polar, "-2", "2{7F}{54}180        "},
  };
  for (const Case& c : cases) {
    CalcValue v = fmt_value(c.value);
    EXPECT_EQ(fmt_shown(c.field(&v, out_)), c.text) << c.value;
  }
  CalcValue err{};
  val_set_error(err.b, 3);
  EXPECT_STREQ("ERROR", fmt_value_6(&err, out_));
}

// A readout hands a field the 12 bytes of a stored real as they are: one
// whose kind byte says list or matrix (real or imaginary half) shows as
// ERROR, its handle never followed. The reference names 65,535 elements at
// the end of the RAM.
TEST_F(FmtTest, FieldsRefuseAListOrMatrixReference) {
  const Field fields[] = {fmt_value_6,        fmt_value_6_frac,        fmt_value_13, fmt_value_14, fmt_value_14_frac,
                          fmt_value_geometry, fmt_value_geometry_polar};
  for (uint8_t kind : {0x20, 0x30, 0xA0, 0xB0}) {
    for (int half : {0, 1}) {
      CalcValue v = fmt_value("1,1");
      uint8_t* part = v.b + 12 * half;
      std::memset(part, 0, 12);
      part[0] = kind;
      part[2] = part[3] = part[4] = part[5] = 0xFF;
      part[8] = part[9] = 0xFF;
      if (half == 0) std::memset(v.b + 12, 0, 12);
      v.b[0] |= 0x80;  // the imaginary half is read only with the complex mark
      for (Field f : fields) EXPECT_EQ(fmt_shown(f(&v, out_)), "ERROR") << int{kind} << " half " << half;
    }
  }
}

// The formatter's appends keep whole characters within the text and say
// when they had to cut.
TEST_F(FmtTest, AppendsStopAtTheTextsEnd) {
  char text[kFmtTextSize];
  std::memset(text, 'A', kFmtTextSize - 3);
  text[kFmtTextSize - 3] = 0;
  EXPECT_TRUE(fmt_append(text, "B"));
  EXPECT_FALSE(fmt_append(text, "\x7F\x50"));  // a two-byte character does not fit in the last byte
  EXPECT_EQ(std::strlen(text), size_t{kFmtTextSize - 2});
  EXPECT_FALSE(fmt_append(text, "CD"));
  EXPECT_EQ(std::strlen(text), size_t{kFmtTextSize - 1});
  EXPECT_EQ(text[kFmtTextSize - 2], 'C');
}

// A text the formatter adds to or places is measured by characters: a
// two-byte character whose second byte is 0 (Xmin) stays whole.
TEST_F(FmtTest, TextsAreMeasuredByCharacters) {
  char text[kFmtTextSize] = "A\x7F";  // A, Xmin
  text[3] = 'B';
  EXPECT_TRUE(fmt_append(text, "C"));
  EXPECT_EQ(std::string(text, 5), std::string("A\x7F\0BC", 5));
  EXPECT_EQ(text[5], 0);

  // Placing a text longer than the field's room cuts after a whole character.
  std::string wide(kFmtTextSize - 2, 'a');
  wide += "\x7F\x50";
  char placed[kFmtTextSize];
  fmt_pad_right(placed, wide.c_str(), kFmtTextSize);
  EXPECT_EQ(std::string(placed), std::string(kFmtTextSize - 2, 'a') + " ");
}

TEST_F(FmtTest, GeometryWritesTheETokenInItsOwnApplication) {
  char saved[sizeof g_kern_app_folder];
  std::memcpy(saved, g_kern_app_folder, sizeof saved);
  std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "@GEOM");
  CalcValue v = fmt_value("1E7");
  EXPECT_EQ("1{0F}+07     ", fmt_shown(fmt_value_geometry(&v, out_)));
  EXPECT_EQ(0, ExpStyle);
  std::memcpy(g_kern_app_folder, saved, sizeof saved);
}

TEST_F(FmtTest, ShortSuffixInTheTenPowerForm) {
  ExpStyle = 2;
  CalcValue v = fmt_value("1234567");
  EXPECT_EQ("1.2{E6}{FC}{E6}{FD}{E5}{C6}", fmt_shown(fmt_value_6(&v, out_)));
  EXPECT_EQ(2, ExpStyle);
}

TEST_F(FmtTest, PlacementCountsWideCharactersOnce) {
  char text[kFmtTextSize];
  EXPECT_EQ("  a{7F}{50}", fmt_shown(fmt_right_align(text, "a\x7F\x50", 4)));
  EXPECT_EQ("a{7F}{50}  ", fmt_shown(fmt_pad_right(text, "a\x7F\x50", 4)));
  EXPECT_EQ("ab", fmt_shown(fmt_right_align(text, "abcdef", 2)));
}
}  // namespace

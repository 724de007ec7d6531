/*
 * Checks how one-byte and two-byte token codes turn into text: the name table is tallied by kind,
 * then come single codes, widths, whole token strings and the display name of a path. Unit names
 * depend on two globals, the feature byte and the exam state, which ExamGuard sets for a test.
 * Widths count characters rather than bytes, so a two-byte character takes one place.
 */
#include <gtest/gtest.h>

#include <string>

#include "firmware/kernel/kern_state.h"
#include "firmware/tokens/token_table.h"
#include "firmware/tokens/token_text.h"
#include "host/core/host_settings.h"

namespace {
std::string text_of(unsigned code) {
  char buf[kTokenTextSize] = {};
  return input_token_text(buf, code);
}

// Unit names show while an application runs (its start sets the feature
// byte) and not in examination mode.
struct ExamGuard {
  explicit ExamGuard(uint32_t state) {
    g_kern_feature_byte = 1;
    host_exam_state = state;
  }
  // Only the exam state is put back. The feature byte keeps its last value, so a test that needs
  // unit names makes its own guard.
  ~ExamGuard() { host_exam_state = EXAM_NORMAL; }
};

TEST(TokenTable, KindsCoverEveryCodeOnce) {
  int named = 0, self = 0, empty = 0, at = 0, units = 0;
  for (int page = 0; page < kTokenPages; ++page) {
    for (unsigned low = 0; low < 256; ++low) {
      unsigned code = tok_page_lead(page) << 8 | low;
      // The text a code would have if it stood for its own bytes: one byte on page 0, lead and low
      // byte on the others. The name is read as a C string, so code 0x00 counts as empty and not
      // as its own byte.
      std::string own = page ? std::string{char(code >> 8), char(low)} : std::string(1, char(low));
      std::string name = g_token_name_pool + g_token_names[page][low].name;
      if (name.empty()) ++empty;
      else if (name == "@") ++at;  // 0x40 included: '@' is no token either
      else if (name == own) ++self;
      else ++named;
    }
  }
  for (uint8_t u : g_token_unit_switch) units += u;
  // The four kinds add up to 1792, which is 7 pages of 256 codes. A name that changes kind
  // therefore moves two of these counts, while the unit switches are summed apart.
  EXPECT_EQ(named, 767);
  EXPECT_EQ(self, 586);
  EXPECT_EQ(empty, 5);
  EXPECT_EQ(at, 434);
  EXPECT_EQ(units, 106);
}

TEST(TokenText, NamesBlanksAndPlaceholders) {
  ExamGuard normal(EXAM_NORMAL);
  struct Case {
    unsigned code;
    std::string want;
  } cases[] = {
      {0x81, "sin "},       {0xF705, " To "},          {0xC1, "Ran# "},  {0xF700, "If "},
      {0x7F00, "Xmin"},     {0xE704, "[s]"},           {0xE712, "[kg]"}, {0x7F57, "\xE6\x9E"},
      {0xF900, "@"},        {0xE5, "@"},               {0x00, ""},       {0x7F, ""},
      {0x41, "A"},          {0xE501, "\xE5\x01"},      {0x0E, "\xE6\x91"}, {0xF93F, "Str "},
      {0x89, "+"},          {0xE741, "\xE7\x41"},
  };
  for (const Case& c : cases) EXPECT_EQ(text_of(c.code), c.want) << std::hex << c.code;
}

TEST(TokenText, ExaminationModeHidesUnitsAndTheArrow) {
  ExamGuard exam(EXAM_ON);
  EXPECT_EQ(text_of(0xE712), "@");
  EXPECT_EQ(text_of(0x7F57), "@");
  EXPECT_EQ(text_of(0xE741), "\xE7\x41");  // a character of the E7 page, not a unit
  EXPECT_EQ(text_of(0x81), "sin ");
  g_kern_feature_byte = 0;
  host_exam_state = EXAM_NORMAL;
  EXPECT_EQ(text_of(0xE712), "@");  // the feature byte off hides them too
}

TEST(TokenText, CodeWithoutLeadByteLeavesTheDestination) {
  // 0x41 is not a lead byte, so the call writes nothing and still returns its destination. 0x12345
  // is longer than two bytes and gets page -1.
  char buf[kTokenTextSize] = "keep";
  EXPECT_EQ(std::string(input_token_text(buf, 0x4142)), "keep");
  EXPECT_EQ(tok_page_of(0x12345), -1);
}

TEST(TokenText, WidthCountsCharactersWithTheBlank) {
  EXPECT_EQ(tok_display_width(0x81), 4);
  EXPECT_EQ(tok_display_width(0x0F), 2);   // a two-byte and a one-byte character
  EXPECT_EQ(tok_display_width(0x00), 0);
}

TEST(TokensToText, CutsOrPadsToTheWidth) {
  // Literals such as "\x0F" "1" are split because a hex escape would otherwise swallow the
  // following digit or letter A-F. "\x81X" gives five characters, so width 6 adds one blank and
  // width 2 keeps "si".
  struct Case {
    const char* tokens;
    int width;
    std::string want;
  } cases[] = {
      {"\x81X", 6, "sin X "},
      {"\x81X", 2, "si"},
      {"\x81X", 0, ""},
      {"", 3, "   "},
      {"\x0F" "1", 1, "\xE6\xFB"},  // cut after one character of two bytes
      {"\xF7\x05" "A", 3, " To"},
  };
  for (const Case& c : cases) {
    char buf[128];
    EXPECT_EQ(std::string(input_tokens_to_text(buf, c.tokens, c.width)), c.want) << c.tokens << " " << c.width;
  }
}

TEST(TokensToText, AppendsWhileBelowTheLimit) {
  // The limit covers only what is appended: the "=" already in the buffer is not counted, or "A"
  // would no longer fit.
  char buf[64] = "=";
  input_tokens_to_text_n(buf, "\x81" "AB", 6);  // "sin " (4), "A" would make 5: fits; "B" 6: not
  EXPECT_EQ(std::string(buf), "=sin A");
  char empty[8] = "x";
  input_tokens_to_text_n(empty, "", 5);
  EXPECT_EQ(std::string(empty), "x");
}

TEST(PathDisplayName, LastPartCutTo12AndToCapacity) {
  auto wide = [](const std::string& s, uint16_t end = 0) {
    std::u16string w(s.begin(), s.end());
    w.push_back(end);
    return w;
  };
  char buf[32];
  std::u16string p = wide("\\\\fls0\\ABCDEFGHIJKLMNOP.py");
  // The return value counts the terminator: 12 characters kept plus 1. A capacity of 3 in the last
  // case likewise leaves room for two characters, and 0xFFFF ends a path just as 0 does.
  EXPECT_EQ(path_display_name(reinterpret_cast<const uint16_t*>(p.c_str()), buf, 32), 13);
  EXPECT_EQ(std::string(buf), "ABCDEFGHIJKL");
  p = wide("\\\\fls0\\AB", 0xFFFF);
  EXPECT_EQ(path_display_name(reinterpret_cast<const uint16_t*>(p.c_str()), buf, 32), 3);
  EXPECT_EQ(std::string(buf), "AB");
  p = wide("NAME\xFFXY.txt");
  EXPECT_EQ(path_display_name(reinterpret_cast<const uint16_t*>(p.c_str()), buf, 3), 3);
  EXPECT_EQ(std::string(buf), "NA");
}
}  // namespace

// The texts that name things: form lines, column headings, unknowns, and
// the room a new system needs.
#include <gtest/gtest.h>

#include <string>

#include "firmware/equation/editor/eq_editor.h"

namespace {
std::string form(uint32_t n) {
  char out[64];
  const int length = eq_form_line(n, out);
  return std::string(out, static_cast<size_t>(length));
}

TEST(EqNames, FormLinesByUnknowns) {
  const std::string s = "\xE5\xDE", dots = "\xE6\xAA\xE6\xAA\xE6\xAA";
  const struct {
    uint32_t n;
    std::string bytes;
  } cases[] = {
      {2, "a" + s + "X+b" + s + "Y=C" + s},
      {3, "a" + s + "X+b" + s + "Y+C" + s + "Z=d" + s},
      {4, "a" + s + "X+b" + s + "Y+C" + s + "Z+d" + s + "T=e" + s},
      {5, "a" + s + "X+b" + s + "Y+" + dots + "+e" + s + "U=f" + s},
      {6, "a" + s + "X+b" + s + "Y+" + dots + "+f" + s + "V=g" + s},
      // Twelve unknowns: the numbered form with k in subscript digits.
      {12, "an\xA1X\xA1+\xF7\x85\xF7\x85\xF7\x85+a\xD4\xA1\xA2X\xA1\xA2=b\xD4"},
      {7, "an\xA1X\xA1+\xF7\x85\xF7\x85\xF7\x85+a\xD4\xA7X\xA7=b\xD4"},
      // 0xA9 is the multiplication sign: a subscript 9 is 0xE5D9.
      {9, "an\xA1X\xA1+\xF7\x85\xF7\x85\xF7\x85+a\xD4\xE5\xD9X\xE5\xD9=b\xD4"},
      {19, "an\xA1X\xA1+\xF7\x85\xF7\x85\xF7\x85+a\xD4\xA1\xE5\xD9X\xA1\xE5\xD9=b\xD4"},
  };
  for (const auto& c : cases) EXPECT_EQ(form(c.n), c.bytes) << c.n;
}

TEST(EqNames, HeadingsAndUnknownNames) {
  char out[16];
  eq_column_heading(3, 3, out);
  EXPECT_STREQ(out, "c");
  eq_column_heading(12, 3, out);
  EXPECT_STREQ(out,
               "a\xD4"
               "3 ");  // a blank behind a one-digit number
  eq_column_heading(12, 11, out);
  EXPECT_STREQ(out,
               "a\xD4"
               "11");
  eq_column_heading(12, 13, out);
  EXPECT_STREQ(out, " b\xD4 ");
  eq_unknown_name(6, 6, out);
  EXPECT_STREQ(out, "V");
  eq_unknown_name(7, 7, out);
  EXPECT_STREQ(out, "X7");
}

TEST(EqNames, RoomOfANewSystem) {
  EXPECT_EQ(eq_room_needed(2), 108u);
  EXPECT_EQ(eq_room_needed(6), 540u);
}
}  // namespace

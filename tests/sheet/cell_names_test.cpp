// Cell names, the stepping readers and the rewriting of references.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "firmware/sheet/item/sheet_store.h"
#include "firmware/sheet/names/cell_names.h"
#include "firmware/storage/vars/vars.h"

namespace {
// The sheet runs from A1 to Z999, and a moved part that leaves these bounds turns into a question
// mark.
constexpr SheetCellRef kFirst = {1, 1}, kLast = {26, 999};

// The buffer starts with a marker text, so a refused call that writes nothing can be told from one
// that writes an empty result. It holds 255 bytes and a terminator. The default column and row of
// 0 name no cell on the sheet.
std::string shift(const std::string& text, int dcol, int drow, int* result = nullptr, int column = 0, int row = 0) {
  char out[256];
  std::strcpy(out, "untouched");
  int r = sheet_shift_references(out, text.c_str(), kFirst, kLast, kSheetShiftRange, dcol, drow, column, row);
  if (result) *result = r;
  return out;
}

TEST(CellNames, NamesAndRowTexts) {
  char out[8];
  struct Case {
    int column, row;
    const char* name;
  };
  // The rows step over each change in digit count, 9 to 10 and 99 to 100, and end at the last
  // cell.
  for (Case c : {Case{1, 1, "A1"}, Case{26, 9, "Z9"}, Case{2, 10, "B10"}, Case{3, 99, "C99"}, Case{4, 100, "D100"},
                 Case{26, 999, "Z999"}}) {
    sheet_cell_name(c.column, c.row, out);
    EXPECT_STREQ(out, c.name);
  }
  sheet_row_text(57, out);
  EXPECT_STREQ(out, "57");
}

TEST(CellNames, ReferencesMoveByTheirRelativeParts) {
  struct Case {
    const char* text;
    int dcol, drow;
    const char* expected;
  };
  const Case cases[] = {
      {"A1", 1, 1, "B2"},
      {"$A1", 1, 1, "$A2"},
      {"A$1", 1, 1, "B$1"},
      {"$A$1", 1, 1, "$A$1"},
      {"Z5", 1, 0, "?5"},
      {"A999", 0, 1, "A?"},
      {"B2", -1, -1, "A1"},
      {"B2", -2, -2, "??"},
      {"?5", 1, 1, "?6"},  // a part already off the sheet stays off
      {"A?", 1, 1, "B?"},
      {"A9", 0, 90, "A99"},
      {"A1", 0, 998, "A999"},
      {"\"A1\"", 1, 1, "\"A1\""},
      {"\"A1\"+A1", 1, 1, "\"A1\"+B2"},
      {"=A1+B22*$C$3", 1, 2, "=B3+C24*$C$3"},
      {"AB1", 1, 0, "AC1"},  // a letter before a reference stays
      {"A0", 1, 1, "A0"},    // no row begins with 0
      {"A1234", 0, 1, "A1244"},
      {"$", 1, 1, "$"},
      {"\x7F"
       "A1",
       1, 1,
       "\x7F"
       "A1"},  // the A is the second byte of a two-byte character
  };
  // Leaving the sheet is no failure: Z5 moved one column right gives ?5 and still returns 1. A
  // reference takes at most three row digits, so A1234 moved down one is A123 becoming A124 with
  // the 4 left behind it.
  for (const Case& c : cases) {
    int result = -1;
    EXPECT_EQ(shift(c.text, c.dcol, c.drow, &result), c.expected) << c.text;
    EXPECT_EQ(result, 1) << c.text;
  }
}

TEST(CellNames, GrowthPastTheLimitFails) {
  int result = -1;
  // 254 bytes; the row passes from one digit to three.
  std::string text = "A1" + std::string(252, 'X');
  // Row 1 + 998 is 999, two digits more, so 254 bytes would become 256.
  EXPECT_EQ(shift(text, 0, 998, &result), "untouched");
  EXPECT_EQ(result, 0);
  // From one digit to two: 255 bytes still fit.
  EXPECT_EQ(shift(text, 0, 98, &result).size(), 255u);
  EXPECT_EQ(result, 1);
}

TEST(CellNames, SyntaxErrorCellKeepsItsText) {
  var_reset_all();
  // The second byte decides: with 2 in the cell at column 2, row 2, its formula is kept and the
  // call still succeeds, while with 3 the same formula moves.
  uint8_t error[12] = {0xF0, 2};
  ASSERT_EQ(sheet_store_cell("", 2, 2, error), 0);
  int result = -1;
  EXPECT_EQ(shift("=A1", 1, 1, &result, 2, 2), "=A1");
  EXPECT_EQ(result, 1);
  uint8_t other[12] = {0xF0, 3};
  ASSERT_EQ(sheet_store_cell("", 2, 2, other), 0);
  EXPECT_EQ(shift("=A1", 1, 1, &result, 2, 2), "=B2");
}

TEST(CellNames, OtherModesAreRefused) {
  char out[256] = "untouched";
  EXPECT_EQ(sheet_shift_references(out, "A1", kFirst, kLast, 1, 1, 1, 0, 0), 0);
  EXPECT_STREQ(out, "untouched");
}

TEST(CellNames, SteppingReaders) {
  const char* text = "$A\"$B\"\xE5\x41";
  const char* cursor = text;
  // Room for a two-byte character and its terminator.
  char c[3];
  // The result 1 tells that a $ was passed over before the A.
  EXPECT_EQ(sheet_text_next_char(&cursor, c), 1);
  EXPECT_STREQ(c, "A");
  int in_string = 0;
  EXPECT_EQ(sheet_text_next_char_quoted(&cursor, c, &in_string), 0);
  EXPECT_STREQ(c, "\"");
  EXPECT_EQ(in_string, 1);
  EXPECT_EQ(sheet_text_next_char_quoted(&cursor, c, &in_string), 0);  // "$" inside a string is a character
  EXPECT_STREQ(c, "$");
  // These two calls take the B and the closing quote, which clears the string state.
  sheet_text_next_char_quoted(&cursor, c, &in_string);
  sheet_text_next_char_quoted(&cursor, c, &in_string);
  EXPECT_EQ(in_string, 0);
  // 0xE5 is a lead byte, so the 0x41 after it belongs to the same character and is not read as the
  // letter A.
  EXPECT_EQ(sheet_text_next_char(&cursor, c), 0);
  EXPECT_STREQ(c, "\xE5\x41");
  // At the end the reader gives an empty text and leaves the cursor on the terminator.
  EXPECT_EQ(sheet_text_next_char(&cursor, c), 0);
  EXPECT_STREQ(c, "");
  EXPECT_EQ(*cursor, 0);
}
}  // namespace

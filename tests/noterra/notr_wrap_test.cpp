// The 21-column wrap on the cases its rules turn on; the probe's check
// compares it with a model of the rules on many random texts.
#include <gtest/gtest.h>

#include <string>

#include "firmware/noterra/wrap/notr_wrap.h"

namespace {
// No character in this run is a break character, so a text built from it can wrap only when all 21
// columns are full.
std::string letters(int n) { return std::string(static_cast<size_t>(n), 'a'); }
// Two-byte characters (42 bytes for 21 of them).
std::string pairs(int n) {
  // The code 0xE6A1 is not a break character, while its neighbour 0xE6A2 is one, so these texts
  // also wrap only at a full row.
  std::string s;
  for (int k = 0; k < n; ++k) s += "\xE6\xA1";
  return s;
}

struct Pos {
  int column, row;
};
Pos pos(const std::string& t, int offset) {
  Pos p{};
  notr_wrap_offset_to_pos(t.c_str(), offset, &p.column, &p.row);
  return p;
}
int offset_at(const std::string& t, int column, int row) {
  // Starts at -1, which no test expects, so a call that leaves the offset unwritten fails the
  // comparison.
  int o = -1;
  notr_wrap_pos_to_offset(t.c_str(), &o, column, row);
  return o;
}

// A row of exactly 21 characters needs a second row, because the cursor behind the last one has no
// column left; after 20 it still fits in column 20. Rows count characters, not bytes: 20 pairs are
// 40 bytes on one row.
TEST(NotrWrap, RowCounts) {
  const struct {
    const char* what;
    std::string text;
    int rows;
  } cases[] = {
      {"empty", "", 1},
      {"20 letters", letters(20), 1},
      {"21 letters: the cursor's own row", letters(21), 2},
      {"22 letters", letters(22), 2},
      {"21 two-byte characters fill a row", pairs(21), 2},
      {"20 two-byte characters", pairs(20), 1},
      {"blank dropped at the end", letters(21) + " ", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(notr_wrap_count_rows(c.text.c_str()), c.rows) << c.what;
  // Null has no rows at all, unlike the empty text, which keeps one for the cursor.
  EXPECT_EQ(notr_wrap_count_rows(nullptr), 0);
}

TEST(NotrWrap, AllRowSpansAtOnceMatchTheSpansOneByOne) {
  const std::string texts[] = {"",
                               letters(21),
                               letters(21) + " abc",
                               pairs(30) + "x, y: z",
                               "one two three four five six seven eight nine ten eleven twelve",
                               letters(255),
                               std::string(255, ' ')};
  for (const std::string& t : texts) {
    // The longest text has 255 bytes, so 300 entries hold every row.
    int starts[300], ends[300];
    const int rows = notr_wrap_row_spans(t.c_str(), starts, ends, 300);
    // Must stop the test on a mismatch, since rows bounds the reads of both arrays below.
    ASSERT_EQ(rows, notr_wrap_count_rows(t.c_str())) << t;
    for (int r = 0; r < rows; ++r) {
      int start = -1, end = -1;
      EXPECT_EQ(notr_wrap_row_span(t.c_str(), r, &start, &end), 1) << t << " row " << r;
      EXPECT_EQ(starts[r], start) << t << " row " << r;
      EXPECT_EQ(ends[r], end) << t << " row " << r;
    }
    int first[1] = {-1}, first_end[1] = {-1};  // room for one row: the rest only counted
    EXPECT_EQ(notr_wrap_row_spans(t.c_str(), first, first_end, 1), rows);
    EXPECT_EQ(first[0], starts[0]);
  }
  EXPECT_EQ(notr_wrap_row_spans(nullptr, nullptr, nullptr, 0), 0);
}

TEST(NotrWrap, TwentySecondLetterStandsAloneOnRowOne) {
  const std::string t = letters(22);
  EXPECT_EQ(pos(t, 21).column, 0);
  EXPECT_EQ(pos(t, 21).row, 1);
  EXPECT_EQ(pos(t, 22).column, 1);
  EXPECT_EQ(offset_at(t, 0, 1), 21);
}

// The blank at offset 21 takes no column, so offsets 21 and 22 share one position. The way back
// gives 22, the first letter shown, so an offset does not always survive the round trip.
TEST(NotrWrap, BlankInColumn22IsDropped) {
  const std::string t = letters(21) + " abc";
  EXPECT_EQ(notr_wrap_count_rows(t.c_str()), 2);
  for (int offset : {21, 22}) {  // before and after the blank
    EXPECT_EQ(pos(t, offset).column, 0) << offset;
    EXPECT_EQ(pos(t, offset).row, 1) << offset;
  }
  EXPECT_EQ(notr_wrap_is_dropped_blank(t.c_str(), 21), 1);
  EXPECT_EQ(notr_wrap_is_dropped_blank(t.c_str(), 22), 0);
  EXPECT_EQ(offset_at(t, 0, 1), 22);  // row 1 is "abc"
  EXPECT_EQ(notr_wrap_is_dropped_blank("", 0), 0);
  EXPECT_EQ(notr_wrap_is_dropped_blank(nullptr, 0), 0);
}

// The text has 25 bytes: 10 letters, a blank at offset 10, then 14 letters. The second word would
// cross column 21, so row 0 ends behind the blank and row 1 starts at offset 11.
TEST(NotrWrap, RowEndsBehindTheLastBreak) {
  const std::string t = letters(10) + " " + letters(14);
  EXPECT_EQ(notr_wrap_count_rows(t.c_str()), 2);
  EXPECT_EQ(pos(t, 11).column, 0);  // at the break point
  EXPECT_EQ(pos(t, 11).row, 1);
  EXPECT_EQ(pos(t, 10).column, 10);
  // Column 15 is clamped to offset 10 and not 11, because 11 already belongs to row 1, column 0.
  EXPECT_EQ(offset_at(t, 15, 0), 10);  // behind the break: the blank itself
  EXPECT_EQ(offset_at(t, 5, 0), 5);
  EXPECT_EQ(offset_at(t, 3, 1), 14);
  EXPECT_EQ(offset_at(t, 20, 1), 25);  // past the last row's end: the text's end
  EXPECT_EQ(offset_at(t, 0, 5), 25);   // past the last row
}

// The hyphen at offset 20 fills the last column, so the break point and the full row coincide and
// row 1 starts at 21.
TEST(NotrWrap, BreakInColumn21IsAHardBreak) {
  const std::string t = letters(20) + "-" + letters(5);
  EXPECT_EQ(notr_wrap_count_rows(t.c_str()), 2);
  EXPECT_EQ(pos(t, 21).column, 0);
  EXPECT_EQ(pos(t, 21).row, 1);
  EXPECT_EQ(offset_at(t, 0, 1), 21);
}

TEST(NotrWrap, NullTextHasNoPosition) {
  // The sevens prove that null input still writes zeros to the outputs.
  int column = 7, row = 7, offset = 7;
  EXPECT_EQ(notr_wrap_offset_to_pos(nullptr, 3, &column, &row), 0);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(row, 0);
  notr_wrap_pos_to_offset(nullptr, &offset, 2, 0);
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(notr_wrap_offset_to_pos("", 0, &column, &row), 1);
}

TEST(NotrWrap, BreakCharacters) {
  for (unsigned c : {0x20u, 0x29u, 0x2Cu, 0x2Du, 0x2Fu, 0x3Au, 0x3Eu, 0x5Du, 0x7Du, 0xE6A2u})
    EXPECT_EQ(notr_is_break_char(c), 1) << c;
  // Codes are compared whole: 0x7F20 ends in the byte of a blank and is still no break.
  for (unsigned c : {0x28u, 0x2Eu, 0x41u, 0xA2u, 0xE6A1u, 0x7F20u}) EXPECT_EQ(notr_is_break_char(c), 0) << c;
}
}  // namespace

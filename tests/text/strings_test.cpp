// The calculator string library: two-byte characters stay whole.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "firmware/screen/calcstring/calc_string.h"

namespace {
// Bytes with room after them, so that a reader that takes the byte after a
// final lead byte stays inside.
struct Bytes {
  char b[32] = {};
  Bytes(std::initializer_list<int> v) {
    int i = 0;
    for (int x : v) b[i++] = static_cast<char>(x);
  }
  operator const char*() const { return b; }
};

TEST(CalcString, LengthsCountTheByteAfterALeadByte) {
  struct Case { Bytes s; int bytes, chars; } cases[] = {
      {{0}, 0, 0},
      {{'A', 'B', 0}, 2, 2},
      {{0xE5, 0x00, 'A', 0}, 3, 2},
      {{0x7F, 0x50, 0xF9, 0xC8, 0}, 4, 2},
      {{0xE6, 0xE5, 'A', 0}, 3, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(str_length(c.s), c.bytes);
    EXPECT_EQ(str_char_count(c.s), c.chars);
  }
  EXPECT_EQ(str_length(nullptr), 0);
  EXPECT_EQ(str_char_count_safe(nullptr), 0);
}

// A text from outside measured in its buffer: each case sits in a buffer of
// exactly its size, so a read past it is a sanitizer finding.
TEST(CalcString, BoundedLengthNeverTakesTheBuffersEnd) {
  struct Case {
    std::vector<int> bytes;
    int expect;
    const char* what;
  } cases[] = {
      {{'A', 'B', 0x7F, 0}, 2, "Xmin cut off by the end: its lead byte ends the text"},
      {{0xF7, 0}, 0, "If cut off by the end"},
      {{0xE5, 0}, 0, "any lead byte before the last byte"},
      {{0x7F, 0, 0}, 2, "Xmin whole"},
      {{0xF7, 0, 'A', 0}, 3, "If inside the text"},
      {{0xE5, 0, 'A', 0}, 3, "a 0 after a lead byte inside the buffer belongs to it"},
      {{'A', 'B', 0, 'C'}, 2, "the first terminator ends it"},
      {{'A', 'B'}, 2, "no terminator: the whole buffer"},
      {{'A', 0xE6}, 1, "a lead byte as the last byte"},
      {{0xF9}, 0, "a lone lead byte"},
      {{}, 0, "an empty buffer"},
  };
  for (const auto& c : cases) {
    const int size = static_cast<int>(c.bytes.size());
    std::unique_ptr<char[]> buf(new char[c.bytes.size()]);
    for (int i = 0; i < size; ++i) buf[i] = static_cast<char>(c.bytes[i]);
    EXPECT_EQ(str_length_n(buf.get(), size), c.expect) << c.what;
  }
  EXPECT_EQ(str_length_n(nullptr, 4), 0);
  EXPECT_EQ(str_length_n("AB", -1), 0);
}

TEST(CalcString, CopyNNeverSplitsACharacter) {
  struct Case { int limit; const char* expect; int n; } cases[] = {
      {3, "A\xE6" "A\xFF", 4},   // full: no terminator
      {2, "A\0\xFF", 3},         // the two-byte character does not fit
      {4, "A\xE6" "AB\xFF", 5},  // exactly the text, no terminator
      {5, "A\xE6" "AB\0", 5},
      {0, "\xFF", 1},
  };
  for (const auto& c : cases) {
    char buf[8];
    std::memset(buf, 0xFF, sizeof buf);
    EXPECT_EQ(str_copy_n(c.limit, buf, "A\xE6" "AB"), buf);
    EXPECT_EQ(std::memcmp(buf, c.expect, c.n), 0) << c.limit;
  }
  char buf[4] = {'x', 'x', 'x', 0};
  EXPECT_EQ(str_copy_n(3, buf, nullptr), nullptr);
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(str_copy_n(3, nullptr, "A"), nullptr);
  char e[2] = {'x', 'x'};
  str_copy_n(0, e, "");
  EXPECT_EQ(e[0], 'x');  // no room even for the terminator
  str_copy_n(1, e, "");
  EXPECT_EQ(e[0], 0);
}

// Xmin (7F 00) first, inside, last, alone, twice and as the last bytes
// that fit: copied whole into a buffer of `size` bytes, always terminated.
TEST(CalcString, CopyTextKeepsXminWholeAndFitsTheBuffer) {
  struct Case {
    std::vector<int> text;  // with its terminator
    int size;
    std::vector<int> expect;  // the copy without its terminator
  } cases[] = {
      {{0x7F, 0, 0x89, 'X', 0}, 16, {0x7F, 0, 0x89, 'X'}},
      {{'X', 0x89, 0x7F, 0, 0x89, '1', 0}, 16, {'X', 0x89, 0x7F, 0, 0x89, '1'}},
      {{'X', 0x89, 0x7F, 0, 0}, 16, {'X', 0x89, 0x7F, 0}},
      {{0x7F, 0, 0}, 16, {0x7F, 0}},
      {{0x7F, 0, 0x7F, 0, 0}, 16, {0x7F, 0, 0x7F, 0}},
      {{'A', 0x7F, 0, 0}, 4, {'A', 0x7F, 0}},
      {{'A', 'B', 0x7F, 0, 0}, 4, {'A', 'B'}},
      {{'A', 'B', 'C', 'D', 0}, 4, {'A', 'B', 'C'}},
      {{0, 'A'}, 4, {}},
  };
  for (const auto& c : cases) {
    std::vector<char> src(c.text.begin(), c.text.end());
    std::vector<char> dst(static_cast<size_t>(c.size), 'x');
    const int n = str_copy_text(dst.data(), c.size, src.data());
    ASSERT_EQ(n, static_cast<int>(c.expect.size()));
    EXPECT_EQ(std::vector<char>(dst.begin(), dst.begin() + n), std::vector<char>(c.expect.begin(), c.expect.end()));
    EXPECT_EQ(dst[static_cast<size_t>(n)], 0);
  }
}

TEST(CalcString, CopyAndJoin) {
  char buf[16];
  EXPECT_STREQ(str_copy(buf, "AB"), "AB");
  EXPECT_STREQ(str_cat(buf, "C\xE5" "D"), "ABC\xE5" "D");
  EXPECT_STREQ(str_copy(buf, nullptr), "");
  char src[6] = {'A', (char)0xE5, 0, 'B', 0, 0};
  str_copy(buf, src);  // a 0 after a lead byte is copied
  EXPECT_EQ(std::memcmp(buf, src, 5), 0);
}

TEST(CalcString, MemCopyStepsForwards) {
  alignas(4) uint8_t buf[40];
  for (int i = 0; i < 40; ++i) buf[i] = static_cast<uint8_t>(i);
  str_mem_copy(buf + 4, buf, 20);  // overlapping: one 16-byte step, then one of 4
  for (int i = 0; i < 16; ++i) EXPECT_EQ(buf[4 + i], i);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(buf[20 + i], 12 + i);
  uint8_t odd[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  str_mem_copy(odd + 1, odd, 3);  // bytes one at a time
  EXPECT_EQ(odd[3], 1);
  str_mem_copy(odd, odd + 4, 0);
  EXPECT_EQ(odd[0], 1);
}

TEST(CalcString, CompareUnsignedOverTheShorterLengthPlusOne) {
  struct Case { const char *a, *b; int cmp; } cases[] = {
      {"AB", "ABC", -1}, {"ABC", "AB", 1}, {"AB", "AB", 0}, {"", "", 0}, {"\xE5" "A", "A", 1}, {"A", "a", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(str_compare(c.a, c.b), c.cmp) << c.a << " " << c.b;
  EXPECT_EQ(str_compare_n(2, "ABX", "ABY"), 0);
  EXPECT_EQ(str_compare_n(3, "ABX", "ABY"), -1);
  EXPECT_EQ(str_compare_n(3, "A\0X", "A\0Y"), -1);  // does not stop at a terminator
}

TEST(CalcString, PrevCharLooksTwoBytesBack) {
  const char s[] = "\xE5" "AB\xE6" "CD";
  EXPECT_EQ(str_prev_char(s, s), nullptr);          // at the start
  EXPECT_EQ(str_prev_char(s + 1, s), s);            // one after the start
  EXPECT_EQ(str_prev_char(s + 2, s), s);            // after the lead pair 0xE5 0x41
  EXPECT_EQ(str_prev_char(s + 3, s), s + 2);        // after B
  EXPECT_EQ(str_prev_char(s + 5, s), s + 3);        // after 0xE6 0x43
  EXPECT_EQ(str_prev_char(s + 6, s), s + 5);
  EXPECT_EQ(str_next_char(s), s + 2);
  EXPECT_EQ(str_char_code(s), 0xE541u);
  EXPECT_EQ(str_byte_kind(s, 0), 1);
  EXPECT_EQ(str_byte_kind(s, 1), 2);
  EXPECT_EQ(str_byte_kind(s, 2), 0);
  EXPECT_EQ(str_is_trail_byte(s + 1), 1);
  EXPECT_EQ(str_is_trail_byte(s + 2), 0);
}

TEST(CalcString, SearchesStepOverTwoByteCharacters) {
  EXPECT_EQ(str_find_char("\xE5" "A", 0x41), nullptr);
  const char s[] = "X\xE5" "AA";
  EXPECT_EQ(str_find_char(s, 0x41), s + 3);
  EXPECT_EQ(str_find_char(s, 0xE541), s + 1);
  const char f6[] = "A\xE6\xF6\xF6";
  EXPECT_EQ(str_find_byte_f6(f6), f6 + 3);
  const char dots[] = "A.B\xE5.C.D";
  EXPECT_EQ(str_find_last_dot(dots), dots + 6);  // 0xE5 0x2E is one character
  EXPECT_EQ(str_find_last_dot("AB"), nullptr);

  struct Case { const char *h, *n; int pos; } cases[] = {
      {"XYABAB", "AB", 3}, {"\xE5" "A\xE5" "BAB", "AB", 3}, {"AB", "ABC", 0}, {"", "A", 0},
      {"ABC", "", 0},      {"\xE5" "AB", "AB", 0},         {"ABC", "C", 3}, {"X\xE5" "A", "\xE5" "A", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(str_find_substring(c.h, c.n), c.pos) << c.h << " / " << c.n;
}

TEST(CalcString, FromInt) {
  struct Case { int32_t v; const char* text; } cases[] = {
      {0, "0"}, {-305, "-305"}, {2147483647, "2147483647"}, {INT32_MIN, "-2147483648"}, {10, "10"}, {-1, "-1"},
  };
  for (const auto& c : cases) {
    char buf[12];
    EXPECT_STREQ(str_from_int(buf, c.v), c.text);
  }
  EXPECT_EQ(str_from_int(nullptr, 5), nullptr);
}
}  // namespace

// The catalog's table: category sizes, texts and suffixes by the naming
// rules, templates in both modes, and the list arithmetic.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "firmware/kernel/keys/key_read.h"
#include "firmware/python/catalog/pycat.h"

namespace {
int find(const char* name) {
  for (int i = 0; i < kPycatEntries; ++i)
    if (std::strcmp(pycat_entry(i).name, name) == 0) return i;
  return -1;
}

TEST(PycatTable, CategoryCounts) {
  // Index -1 asks for a category's size. The four sizes add up to 65 + 27 + 10 + 34 = 136 for 135
  // entries, because pow(,) carries two mask bits and is counted twice.
  EXPECT_EQ(pycat_entry_index(-1, PYCAT_ALL), 135);
  EXPECT_EQ(pycat_entry_index(-1, PYCAT_BUILTIN), 65);
  EXPECT_EQ(pycat_entry_index(-1, PYCAT_MATH), 27);
  EXPECT_EQ(pycat_entry_index(-1, PYCAT_RANDOM), 10);
  EXPECT_EQ(pycat_entry_index(-1, PYCAT_SYMBOL), 34);
  const uint32_t pow_mask = pycat_entry(find("pow(,)")).mask;
  EXPECT_EQ(pow_mask, static_cast<uint32_t>(PYCAT_BUILTIN | PYCAT_MATH)) << "pow(,) is in two categories";
  // Positions start at 0, so 135 is one past the end. A position within a category comes back as
  // an index into the whole table, hence the comparison with find().
  EXPECT_EQ(pycat_entry_index(135, PYCAT_ALL), -1);
  EXPECT_EQ(pycat_entry_index(0, PYCAT_SYMBOL), find("e"));
  EXPECT_EQ(pycat_entry_index(1, PYCAT_SYMBOL), find("+"));
}

TEST(PycatTable, TextAndSuffixFollowTheName) {
  struct Case {
    const char* name;
    const char* text;
    const char* suffix;
  };
  // Text and suffix join into the whole piece: "atan2(" and ",)" part right after the bracket.
  // Operator words such as and sit wholly in the suffix, with a space on each side.
  const Case cases[] = {
      {"abs()", "abs(", ")"},
      {"sqrt()", "sqrt(", ")"},
      {"atan2(,)", "atan2(", ",)"},
      {"randint(,)", "randint(", ",)"},
      {"def", "def ", ""},
      {"import", "import ", ""},
      {"else", "else:", ""},
      {"try", "try:", ""},
      {"and", "", " and "},
      {"is", "", " is "},
      {"break", "break", ""},
      {"import math", "import math", ""},
      {"math.pi", "math.pi", ""},
      {"**", "**", ""},
      {"\\", "\\", ""},
      {"def:return", "def ", ":\r\r\b\breturn"},
      {"for:range()", "for i in range(", "):\r"},
      {"for:range(,,)", "for i in range(", ",,):\r"},
      {"if:elif", "if ", ":\r\r\b\belif:\r\r\b\belse:\r"},
      {"if\xE6\xAA" "and:else", "if ", " and :\r\r\b\belse:\r"},
      {"().real", "(", ").real"},
  };
  for (const Case& c : cases) {
    const int i = find(c.name);
    // A missing name has to end the test here, before -1 is used as an index.
    ASSERT_GE(i, 0) << c.name;
    EXPECT_STREQ(pycat_entry(i).text, c.text) << c.name;
    EXPECT_STREQ(pycat_entry(i).suffix, c.suffix) << c.name;
  }
}

TEST(PycatTable, CopyChoiceCutsTemplatesForOneLineCallers) {
  char out[kPycatBuffer];
  // With a last argument of 0 the copy ends before the first carriage return and the result 1
  // reports the cut; with 1 the template is copied whole.
  EXPECT_EQ(pycat_copy_choice("):\r", out, sizeof out, 0), 1);
  EXPECT_STREQ(out, "):");
  EXPECT_EQ(pycat_copy_choice("):\r", out, sizeof out, 1), 0);
  EXPECT_STREQ(out, "):\r");
  // kPycatBuffer characters leave no room for the terminator; one character fewer fills the buffer
  // exactly.
  const std::string long_text(kPycatBuffer, 'x');
  EXPECT_EQ(pycat_copy_choice(long_text.c_str(), out, sizeof out, 1), 0);
  EXPECT_STREQ(out, "@") << "a text that does not fit is never cut into the buffer";
  const std::string just_fits(kPycatBuffer - 1, 'y');
  pycat_copy_choice(just_fits.c_str(), out, sizeof out, 0);
  EXPECT_EQ(just_fits, out);
  // The result is the number of carriage returns, 2 + 2 + 1; the backspaces add nothing.
  EXPECT_EQ(pycat_count_lines(":\r\r\b\belif:\r\r\b\belse:\r"), 5);
}

TEST(PycatTable, TypedTextJumps) {
  EXPECT_EQ(pycat_find_prefix("SQ", PYCAT_ALL), find("sqrt()"));
  EXPECT_EQ(pycat_find_prefix("ab", PYCAT_ALL), find("abs()"));
  EXPECT_EQ(pycat_find_prefix("FROM M", PYCAT_ALL), find("from math import *"));
  EXPECT_EQ(pycat_find_prefix(" ", PYCAT_ALL), find("().imag")) << "the first name without a leading letter";
  EXPECT_EQ(pycat_find_prefix(" ", PYCAT_SYMBOL), 1) << "+ follows e in Symbol";
  EXPECT_EQ(pycat_find_prefix("zz", PYCAT_ALL), -1);
  EXPECT_EQ(pycat_find_prefix("sin", PYCAT_MATH), 22) << "positions count within the category";
  // Just the first two characters count here, so c against D is not reached. With length 3 the end
  // of "ab" differs from c.
  EXPECT_EQ(pycat_compare_nocase("abc", "ABD", 2), 0);
  EXPECT_NE(pycat_compare_nocase("ab", "abc", 3), 0);
}

TEST(PycatTable, ListKeys) {
  struct Case {
    uint32_t key;
    int item, top, count, want_item, want_top;
  };
  // Items and tops count from 1, and six lines show. Code 30053 moves both by six until top meets
  // its limit: from 132/128 top becomes 130 and the item keeps its row, 130 + 4 = 134. Five items
  // fit at once, so nothing moves.
  const Case cases[] = {
      {KEY_UP, 1, 1, 135, 135, 130},  // wraps to the last six
      {KEY_UP, 1, 1, 3, 3, 1},
      {KEY_UP, 7, 7, 135, 6, 6},
      {KEY_UP, 9, 7, 135, 8, 7},
      {KEY_DOWN, 135, 130, 135, 1, 1},
      {KEY_DOWN, 6, 1, 135, 7, 2},
      {KEY_DOWN, 3, 1, 135, 4, 1},
      {30052, 9, 7, 135, 3, 1},
      {30052, 3, 1, 135, 3, 1},
      {30053, 3, 1, 135, 9, 7},
      {30053, 132, 128, 135, 134, 130},  // never past count - 5
      {30053, 131, 130, 135, 131, 130},
      {30053, 2, 1, 5, 2, 1},
  };
  for (const Case& c : cases) {
    int item = c.item, top = c.top;
    pycat_list_key(c.key, &item, &top, c.count);
    EXPECT_EQ(item, c.want_item) << c.key << " from " << c.item << "/" << c.top;
    EXPECT_EQ(top, c.want_top) << c.key << " from " << c.item << "/" << c.top;
  }
}

TEST(PycatTable, CategoriesAndState) {
  // The first argument picks the question: 1 turns a category's number into its mask and 4 turns a
  // mask back, so Symbol is number 5 and the unknown mask 16 gives 0.
  EXPECT_EQ(pycat_category(0, 0), 5);
  EXPECT_EQ(pycat_category(1, 1), PYCAT_ALL);
  EXPECT_EQ(pycat_category(2, 2), 3132);
  EXPECT_EQ(pycat_category(3, PYCAT_RANDOM), 3139);
  EXPECT_EQ(pycat_category(3, 16), 605);
  EXPECT_EQ(pycat_category(4, PYCAT_SYMBOL), 5);
  EXPECT_EQ(pycat_category(4, 16), 0);
  // Request 1 stores category, item and top together, 3 to 5 read them back one at a time, and 0
  // returns to the full list at item 1.
  pycat_state(1, PYCAT_MATH, 4, 2);
  EXPECT_EQ(pycat_state(3, 0, 0, 0), PYCAT_MATH);
  EXPECT_EQ(pycat_state(4, 0, 0, 0), 4);
  EXPECT_EQ(pycat_state(5, 0, 0, 0), 2);
  pycat_state(0, 0, 0, 0);
  EXPECT_EQ(pycat_state(3, 0, 0, 0), PYCAT_ALL);
  EXPECT_EQ(pycat_state(4, 0, 0, 0), 1);
}
}  // namespace

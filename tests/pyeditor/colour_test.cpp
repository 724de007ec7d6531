// Syntax colouring: the word table and the attribute of every cell.
#include "tests/pyeditor/pyedit_fixture.h"

namespace {
std::string attrs_of(int line, int length) {
  std::string s;
  for (int c = 0; c < length; ++c) {
    uint16_t a = g_pyedit.block->lines[line - 1].attrs[c];
    s += a < 10 ? static_cast<char>('0' + a) : 'a';
  }
  return s;
}
}  // namespace

TEST(ColourTable, HoldsTheKeywordsOpenersAndDefinitions) {
  EXPECT_EQ(pyedit_colour_count(pyedit_colour_keyword), 126);
  EXPECT_EQ(pyedit_colour_count(pyedit_colour_string) + pyedit_colour_count(pyedit_colour_long_string), 60);
  EXPECT_EQ(pyedit_colour_count(pyedit_colour_definition), 2);
  // Small and capital letters share a bucket; "def" comes first in its bucket,
  // "class" before "classmethod", keywords before the openers.
  EXPECT_EQ(pyedit_colour_bucket('b'), pyedit_colour_bucket('B'));
  const PyeditWord* d = pyedit_colour_bucket_records(pyedit_colour_bucket('d'));
  EXPECT_EQ(d[0].match, pyedit_colour_definition);
  const PyeditWord* c = pyedit_colour_bucket_records(pyedit_colour_bucket('c'));
  int cls = -1, method = -1;
  for (int i = 0; c[i].length; ++i) {
    if (c[i].length == 5 && c[i].match == pyedit_colour_definition) cls = i;
    if (c[i].length == 11) method = i;
  }
  EXPECT_LT(cls, method);
  bool opener_seen = false;
  for (const PyeditWord* w = pyedit_colour_bucket_records(pyedit_colour_bucket('r')); w->length; ++w) {
    if (w->match == pyedit_colour_keyword) EXPECT_FALSE(opener_seen);
    else opener_seen = true;
  }
}

class ColourCells : public EditorTest {};

TEST_F(ColourCells, OneLineCases) {
  const struct {
    const char* text;
    const char* attrs;
  } kCases[] = {
      {"print(x)", "55555404"},
      {"def f(a):", "555594044"},
      {"class Point:", "555555777774"},
      {"x = \"a#b\" # c", "0040222220111"},
      {"iffy = 1", "00000403"},
      {"format_x", "00000000"},
      {"printer", "0000000"},
      {"'it\\'s'", "2222222"},
      {"\"\"\"ab", "66666"},
      {"'''ab'''x", "222222220"},
      {"b'x'", "2222"},
      {"Rb\"x\" y", "2222200"},
      {"0x1f", "3333"},
      {"1e-3", "3333"},
      {"2j", "33"},
      {"1e", "00"},
      {"0x", "00"},
      {"0b101", "33333"},
      {"3.5", "333"},
      {"x.5", "033"},
      {"1.2.3", "aaaaa"},
      {"12abc", "aaaaa"},
      {"0b2", "aaa"},
      {"1_000", "aaaaa"},
      {"a-1", "043"},
      {"x ? $", "00000"},
      {"for x in y", "5555005550"},
      {"'abc", "2222"},
  };
  for (const auto& c : kCases) {
    ASSERT_TRUE(fill(c.text)) << c.text;
    EXPECT_EQ(attrs_of(1, static_cast<int>(std::strlen(c.text))), c.attrs) << c.text;
  }
}

TEST_F(ColourCells, StringsAndDefinitionsOverSeveralLines) {
  // A long string in double quotes over three lines; the code behind it is plain again.
  ASSERT_TRUE(fill("s = \"\"\"a\nb # c\nd\"\"\" + 1"));
  EXPECT_EQ(attrs_of(1, 5), "00406");
  EXPECT_EQ(attrs_of(2, 5), "66666");
  EXPECT_EQ(attrs_of(3, 8), "66660403");
  // A backslash before the end mark carries a single-line string on.
  ASSERT_TRUE(fill("'a\\\nb' c"));
  EXPECT_EQ(attrs_of(1, 3), "222");
  EXPECT_EQ(attrs_of(2, 4), "2200");
  // Without it the string stops at the line end.
  ASSERT_TRUE(fill("'a\nb"));
  EXPECT_EQ(attrs_of(2, 1), "0");
  // A backslash continues a def line; the name on the next line is the function's.
  ASSERT_TRUE(fill("def \\\n  go():"));
  EXPECT_EQ(attrs_of(1, 5), "55554");
  EXPECT_EQ(attrs_of(2, 7), "0099444");
}

TEST_F(ColourCells, KeptBytesAreBlanksAndRecolouringStartsFresh) {
  ASSERT_TRUE(fill("if\xff\xfe\x80x"));  // bytes of no UTF-8 character: three kept bytes
  EXPECT_EQ(attrs_of(1, 6), "555550");
  ASSERT_TRUE(fill("if\xe4\xb8\xadx"));  // a character the calculator has not: one cell, a blank too
  EXPECT_EQ(attrs_of(1, 4), "5550");
  // A cell that was a string before is plain after the text changed.
  ASSERT_TRUE(fill("'abc'"));
  ASSERT_TRUE(fill("abc x"));
  EXPECT_EQ(attrs_of(1, 5), "00000");
}

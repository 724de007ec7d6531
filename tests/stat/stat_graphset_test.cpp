// The graph settings' tables and rules: rows per type, the codes that choose
// a type, the Color Link mode across type changes, the four-bit halves and
// the cell-range texts.
#include <gtest/gtest.h>

#include <cstring>

#include "firmware/screen/messages/msg_language.h"
#include "firmware/statapp/graphset/cell_range.h"
#include "firmware/statapp/graphset/graph_types.h"
#include "firmware/statapp/graphset/value_text.h"

namespace {

TEST(StatGraphTypes, RowCountsPerType) {
  struct Case {
    uint16_t type;
    int rows;
    int32_t name;
  };
  const Case cases[] = {
      {1, 8, 2199},  {2, 8, 2201},   {3, 6, 2200},  {4, 7, 2202},  {5, 9, 2203},  {6, 9, 2203},
      {7, 5, 2205},  {8, 6, 2206},   {17, 5, 2215}, {18, 5, 2216}, {9, 6, 2207},  {26, 6, 2217},
      {30, 8, 2218}, {31, 13, 2219}, {0, 4, 2220},  {20, 4, 2220}, {25, 4, 2220}, {32, 4, 2220},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stat_graph_row_count(c.type), c.rows) << "type " << c.type;
    EXPECT_EQ(stat_graph_type(c.type).name, c.name) << "type " << c.type;
  }
}

TEST(StatGraphTypes, SelectionCodes) {
  const uint32_t codes[] = {4, 5, 6, 8, 9, 11, 12, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 60, 61, 67};
  const uint16_t types[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 30, 31, 26};
  for (size_t i = 0; i < sizeof codes / sizeof codes[0]; ++i)
    EXPECT_EQ(stat_graph_type_of_code(codes[i]), types[i]) << "code " << codes[i];
  for (uint32_t other : {0u, 1u, 7u, 10u, 19u, 26u, 68u}) EXPECT_EQ(stat_graph_type_of_code(other), 0) << other;
}

// Every pair of known types with every mode: only the three rules move it.
TEST(StatGraphTypes, LinkModeFollowsTypeChange) {
  const uint16_t all[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 26, 30, 31};
  auto xy = [](uint16_t t) { return t == 1 || t == 2; };
  auto pb = [](uint16_t t) { return t == 30 || t == 31; };
  for (uint16_t from : all)
    for (uint16_t to : all)
      for (uint8_t mode = 1; mode <= 3; ++mode) {
        uint8_t want = mode;
        if (xy(from) && (to == 3 || to == 4 || to == 8) && mode == 3) want = 1;
        if (xy(from) && pb(to)) want = 2;
        if (pb(from) && (xy(to) || to == 4 || to == 8)) want = 1;
        const uint8_t linked = static_cast<uint8_t>(mode << 4 | 1);
        EXPECT_EQ(stat_graph_link_after_type_change(linked, from, to), want << 4 | 1)
            << from << "->" << to << " mode " << int(mode);
        const uint8_t off = static_cast<uint8_t>(mode << 4);
        EXPECT_EQ(stat_graph_link_after_type_change(off, from, to), off) << "unlinked stays";
      }
  // The Scatter in OnlyY that becomes a Hist shows X&Freq.
  EXPECT_EQ(stat_graph_link_after_type_change(0x31, 1, 4), 0x11);
}

TEST(StatGraphTypes, NibbleHalvesKeepTheirNeighbour) {
  uint8_t rec[32] = {};
  rec[18] = 0xA5;
  stat_set_nibble(rec, 18, 1, 3);  // Whisker colour
  EXPECT_EQ(rec[18], 0x35);
  EXPECT_EQ(stat_nibble(rec, 18, 0), 5);  // Box colour unchanged
  stat_set_nibble(rec, 18, 0, 0x1F);      // only four bits land
  EXPECT_EQ(rec[18], 0x3F);
  EXPECT_EQ(stat_nibble(rec, 18, 1), 3);
}

TEST(StatCellRange, ParseTable) {
  struct Case {
    const char* text;
    bool allow_one;
    bool ok;
    uint32_t first, last;
  };
  const Case cases[] = {
      {"A1:B20", false, true, 65537, 1310722},
      {"Z999:A1", false, true, 26 | 999u << 16, 65537},
      {"C7", false, true, 3 | 7u << 16, 0},
      {"1", true, true, 0, 0},
      {"1", false, false, 0, 0},
      {"AA1", false, false, 0, 0},
      {"A1000", false, false, 0, 0},
      {"A0", false, false, 0, 0},
      {"A01", false, false, 0, 0},
      {"a1", false, false, 0, 0},
      {"A1:", false, false, 0, 0},
      {":A1", false, false, 0, 0},
      {"A1:B2:C3", false, false, 0, 0},
      {"A", false, false, 0, 0},
      {"", false, false, 0, 0},
      {"A999:Z9990", false, false, 0, 0},
  };
  for (const Case& c : cases) {
    CellRef a{9, 9}, b{9, 9};
    EXPECT_EQ(stat_cell_range_parse(c.text, c.allow_one, &a, &b), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(stat_cell_ref_word(a), c.first) << c.text;
    EXPECT_EQ(stat_cell_ref_word(b), c.last) << c.text;
  }
}

}  // namespace

namespace {
// Value texts in English: a Frequency 0 reads "1", an optional list 0 "None".
TEST(StatGraphValues, ListAndMarkTexts) {
  msg_set_language(0);
  struct Case {
    uint16_t list;
    bool zero_is_one;
    const char* text;
  };
  const Case cases[] = {{0, true, "1"}, {0, false, "None"}, {26, true, "List26"}, {3, false, "List3"}};
  for (const Case& c : cases) {
    MsgText t;
    stat_graph_list_text(c.list, c.zero_is_one, &t);
    EXPECT_STREQ(t.text, c.text) << c.list;
  }
  const char* marks[] = {"\xE6\xA6", "\xE6\xAE", "\xE5\xA5", "\xE6\xA6"};
  for (uint16_t m = 0; m < 4; ++m) {
    MsgText t;
    stat_graph_mark_text(m, &t);
    EXPECT_STREQ(t.text, marks[m]) << m;
  }
}
}  // namespace

// The graph settings' tables and rules: rows per type, the codes that choose
// a type, the Color Link mode across type changes, the four-bit halves and
// the cell-range texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "firmware/screen/messages/msg_language.h"
#include "firmware/statapp/graphset/cell_range.h"
#include "firmware/statapp/graphset/colour_fields.h"
#include "firmware/statapp/graphset/graph_types.h"
#include "firmware/statapp/graphset/set_codes.h"
#include "firmware/statapp/graphset/set_rows.h"
#include "firmware/statapp/graphset/value_text.h"

namespace {

// Types 0, 20, 25 and 32 pin the answer for numbers outside the known types: four rows and name
// 2220, not an error. Types 5 and 6 share one name and row count.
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
  // Paired by index with the types below. The loop takes its bound from this array alone, so a
  // code added here needs its type at the same place there.
  const uint32_t codes[] = {4, 5, 6, 8, 9, 11, 12, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 60, 61, 67};
  const uint16_t types[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 30, 31, 26};
  for (size_t i = 0; i < sizeof codes / sizeof codes[0]; ++i)
    EXPECT_EQ(stat_graph_type_of_code(codes[i]), types[i]) << "code " << codes[i];
  // Zero means that the code chooses no type. 7, 10 and 19 are gaps between valid codes, so a
  // plain range check in the lookup would fail here.
  for (uint32_t other : {0u, 1u, 7u, 10u, 19u, 26u, 68u}) EXPECT_EQ(stat_graph_type_of_code(other), 0) << other;
}

// Every pair of known types with every mode: only the three rules move it.
TEST(StatGraphTypes, LinkModeFollowsTypeChange) {
  // Holds the known types only; the numbers between 18 and 26 and between 26 and 30 are left out.
  const uint16_t all[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 26, 30, 31};
  auto xy = [](uint16_t t) { return t == 1 || t == 2; };
  auto pb = [](uint16_t t) { return t == 30 || t == 31; };
  for (uint16_t from : all)
    for (uint16_t to : all)
      for (uint8_t mode = 1; mode <= 3; ++mode) {
        // The three conditions exclude each other by their from and to types, so at most one
        // changes the mode and their order does not matter. From type 2 to 8, mode 3 becomes 1,
        // while modes 1 and 2 stay.
        uint8_t want = mode;
        if (xy(from) && (to == 3 || to == 4 || to == 8) && mode == 3) want = 1;
        if (xy(from) && pb(to)) want = 2;
        if (pb(from) && (xy(to) || to == 4 || to == 8)) want = 1;
        // The mode sits in the high half of the byte and the link switch in the low half: mode 3
        // linked is 0x31.
        const uint8_t linked = static_cast<uint8_t>(mode << 4 | 1);
        EXPECT_EQ(stat_graph_link_after_type_change(linked, from, to), want << 4 | 1)
            << from << "->" << to << " mode " << int(mode);
        // With the low half zero the byte must come back whole for each pair of types, even where
        // a linked graph would get another mode.
        const uint8_t off = static_cast<uint8_t>(mode << 4);
        EXPECT_EQ(stat_graph_link_after_type_change(off, from, to), off) << "unlinked stays";
      }
  // The Scatter in OnlyY that becomes a Hist shows X&Freq.
  EXPECT_EQ(stat_graph_link_after_type_change(0x31, 1, 4), 0x11);
}

TEST(StatGraphTypes, NibbleHalvesKeepTheirNeighbour) {
  uint8_t rec[32] = {};
  rec[18] = 0xA5;
  // Half 1 is the high one and half 0 the low one: storing 3 in half 1 turns 0xA5 into 0x35.
  stat_set_nibble(rec, 18, 1, 3);  // Whisker colour
  EXPECT_EQ(rec[18], 0x35);
  EXPECT_EQ(stat_nibble(rec, 18, 0), 5);  // Box colour unchanged
  stat_set_nibble(rec, 18, 0, 0x1F);      // only four bits land
  EXPECT_EQ(rec[18], 0x3F);
  EXPECT_EQ(stat_nibble(rec, 18, 1), 3);
}

// A cell packs into one word as column plus row times 65536, so B20 is 2 + 20 * 65536 = 1310722. A
// single cell leaves the second word 0, a reversed range such as Z999:A1 keeps its order, and a
// lone "1" passes only with allow_one, giving 0 for both words.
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
    // Both cells start at a value that no row expects, so a parse that succeeds without writing
    // one of them fails the test.
    CellRef a{9, 9}, b{9, 9};
    EXPECT_EQ(stat_cell_range_parse(c.text, c.allow_one, &a, &b), c.ok) << c.text;
    // After a refusal only the return value is checked; callers get no promise here about what the
    // two cells hold.
    if (!c.ok) continue;
    EXPECT_EQ(stat_cell_ref_word(a), c.first) << c.text;
    EXPECT_EQ(stat_cell_ref_word(b), c.last) << c.text;
  }
}

}  // namespace

namespace {
// Value texts in English: a Frequency 0 reads "1", an optional list 0 "None".
TEST(StatGraphValues, ListAndMarkTexts) {
  // The language is shared state that decides which texts come back, so it is set before any text
  // is made.
  msg_set_language(0);
  struct Case {
    uint16_t list;
    bool zero_is_one;
    const char* text;
  };
  // The flag matters only for list 0. Lists 26 and 3 read as their names, one with the flag set
  // and the other without it.
  const Case cases[] = {{0, true, "1"}, {0, false, "None"}, {26, true, "List26"}, {3, false, "List3"}};
  for (const Case& c : cases) {
    MsgText t;
    stat_graph_list_text(c.list, c.zero_is_one, &t);
    EXPECT_STREQ(t.text, c.text) << c.list;
  }
  // Mark 3 expects the same two bytes as mark 0, so a stored number just past the last mark still
  // shows one.
  const char* marks[] = {"\xE6\xA6", "\xE6\xAE", "\xE5\xA5", "\xE6\xA6"};
  for (uint16_t m = 0; m < 4; ++m) {
    MsgText t;
    stat_graph_mark_text(m, &t);
    EXPECT_STREQ(t.text, marks[m]) << m;
  }
}
}  // namespace

namespace {
// A missing row becomes a text of its own, so a wrong row number shows up as a failed comparison
// instead of a null dereference. Returning std::string copies the text before the local MsgText
// ends.
std::string value_of(uint16_t type, int row, const uint8_t* block, const uint8_t* ext) {
  const StatSetRow* r = stat_set_row(type, row);
  if (!r) return "<no row>";
  MsgText t;
  stat_set_row_value(*r, block, ext, &t);
  return t.text;
}
std::string label_of(uint16_t type, int row) {
  const StatSetRow* r = stat_set_row(type, row);
  if (!r) return "<no row>";
  MsgText t;
  stat_set_row_label(*r, &t);
  return t.text;
}

// Every colour row's byte halves: what each answer of its popup leaves in
// the extension record and what the row then shows.
TEST(StatGraphColours, EveryRowsNibbleWrites) {
  msg_set_language(0);
  struct Case {
    uint32_t code;
    int byte;
    uint8_t before, before_extra;  // the colour byte, and the byte of its Clear/flags half
    uint8_t chosen;                // 253 Auto, 254 Clear, 255 cancelled; area: see shade
    int shade;                     // area only: -1 not an area
    uint8_t after, after_extra;
    const char* shown;
  };
  // Traces of the halves: for code 93, colour 3 goes into the high half of 0x0F, giving 0x3F, and
  // the Clear half of 0xA1 drops to 0, giving 0xA0. For code 90, colour 6 with shade 1 turns 0x01
  // into 0x61, and 0x32 into 0x31: flag 2 goes, flag 1 comes, and the high 3 stays.
  const Case cases[] = {
      // Grph Color: Auto sets 0x20 and keeps the colour; a colour clears it; cancel keeps Auto.
      {73, 17, 0x04, 0x04, 253, -1, 0x24, 0x24, "Auto"},
      {73, 17, 0x24, 0x24, 2, -1, 0x02, 0x02, "Green"},
      {73, 17, 0x24, 0x24, 255, -1, 0x24, 0x24, "Auto"},
      {74, 17, 0x21, 0x21, 6, -1, 0x06, 0x06, "Yellow"},
      // Box, Whisker, OutlierColor: only their half moves.
      {80, 18, 0x53, 0x53, 7, -1, 0x57, 0x57, "White"},
      {81, 18, 0x53, 0x53, 1, -1, 0x13, 0x13, "Blue"},
      {82, 19, 0x40, 0x40, 4, -1, 0x44, 0x44, "Red"},
      {82, 19, 0x40, 0x40, 253, -1, 0x40, 0x40, "Black"},  // no Auto on this list
      // Borders: Clear sets the Clear half to 1, a colour clears it.
      {78, 29, 0x30, 0x0E, 254, -1, 0x30, 0x01, "Clear"},
      {78, 29, 0x30, 0x01, 5, -1, 0x50, 0x00, "Magenta"},
      {89, 21, 0x00, 0x11, 254, -1, 0x00, 0x11, "Clear"},
      {93, 23, 0x0F, 0xA1, 3, -1, 0x3F, 0xA0, "Cyan"},
      {97, 25, 0x00, 0x00, 255, -1, 0x00, 0x00, "Black"},
      {101, 27, 0x10, 0x00, 254, -1, 0x10, 0x01, "Clear"},
      // Areas: Auto sets flag 2 and keeps the colour; a colour clears it; the shade is flag 1.
      {75, 28, 0x10, 0x00, 253, 1, 0x10, 0x03, "Auto/L"},
      {75, 28, 0x10, 0x03, 4, 0, 0x40, 0x00, "Red/N"},
      {83, 19, 0x05, 0x00, 2, 1, 0x25, 0x01, "Green/L"},
      {86, 20, 0x00, 0x00, 253, 0, 0x00, 0x02, "Auto/N"},
      {90, 22, 0x01, 0x32, 6, 1, 0x61, 0x31, "Yellw/L"},
      {95, 24, 0x00, 0x00, 7, 0, 0x70, 0x00, "White/N"},
      {99, 26, 0x00, 0x00, 1, 1, 0x10, 0x01, "Blue/L"},
  };
  for (const Case& c : cases) {
    const StatColourField* f = stat_colour_field(c.code);
    // Has to stop the test, since the field is dereferenced just below.
    ASSERT_NE(f, nullptr) << c.code;
    uint8_t ext[84] = {};
    ext[c.byte] = c.before;
    // Where a field's extra byte is the colour byte itself, this store overwrites the one above,
    // so such rows must give both columns the same number.
    ext[f->extra_byte] = c.before_extra;
    // An area's popup answers with colour and shade together and has its own store; -1 marks the
    // rows that take the plain one.
    if (c.shade < 0)
      stat_colour_store(ext, *f, c.chosen);
    else
      stat_area_store(ext, *f, c.chosen, static_cast<uint8_t>(c.shade));
    EXPECT_EQ(ext[c.byte], c.after) << "code " << c.code;
    EXPECT_EQ(ext[f->extra_byte], c.after_extra) << "code " << c.code;
    MsgText t;
    // The text is made from the stored bytes, not from the answer, so a cancelled popup must show
    // the old setting.
    stat_colour_text(ext, *f, &t);
    EXPECT_STREQ(t.text, c.shown) << "code " << c.code;
  }
  // The popups start at Auto, Clear or the colour.
  uint8_t ext[84] = {};
  // 0x23 is the Auto flag 0x20 over colour 3. Codes 73 and 74 read this same byte, but only 73
  // starts at Auto; 74 starts at the colour beneath the flag.
  ext[17] = 0x23;
  EXPECT_EQ(stat_colour_start(ext, *stat_colour_field(73)), 253);
  EXPECT_EQ(stat_colour_start(ext, *stat_colour_field(74)), 3);
  // The Clear half of code 78 lies in byte 30, apart from its colour in byte 29, and wins over
  // that colour.
  ext[30] = 1;
  EXPECT_EQ(stat_colour_start(ext, *stat_colour_field(78)), 254);
  // A code without a colour field gives null, so callers have to check before they dereference.
  EXPECT_EQ(stat_colour_field(76), nullptr);
}

// The rows of each kind, and what a linked graph's colour rows show.
TEST(StatGraphRows, LabelsValuesAndMenus) {
  msg_set_language(0);
  // Fields not set below stay zero, and zero has a text of its own: Frequency "1", Data2 "None",
  // Color Link "Off".
  uint8_t block[14] = {}, ext[84] = {};
  block[4] = 3;   // XList 3
  block[6] = 4;   // YList 4
  block[10] = 1;  // mark 1
  ext[17] = 0x05;
  struct Case {
    uint16_t type;
    int row;
    const char* label;
    const char* value;
    int32_t menu;
  };
  const Case unlinked[] = {
      {1, 3, "XList", "List3", 6},         {1, 5, "Frequency", "1", 8},          {1, 6, "Mark Type", "\xE6\xAE", 9},
      {1, 7, "Color Link", "Off", 22},     {1, 8, "Grph Color", "Magenta", 24},  {7, 4, "Frequency", "1", 8},
      {7, 5, "Grph Color", "Magenta", 25}, {17, 4, "YList", "List4", 7},         {8, 5, "Color Link", "Off", 42},
      {6, 5, "Outliers", "Off", 10},       {30, 5, "% Sto Mem", "None", 12},     {30, 4, "Display", "%", 11},
      {31, 4, "Data2", "None", 16},        {31, 6, "Stick Style", "Length", 18}, {31, 13, "D3 Border", "Black", 39},
      {4, 7, "HistBorder", "Black", 27},   {20, 3, "XList", "List3", 6},         {20, 4, "", "", 40},
  };
  for (const Case& c : unlinked) {
    EXPECT_EQ(label_of(c.type, c.row), c.label) << c.type << "/" << c.row;
    EXPECT_EQ(value_of(c.type, c.row, block, ext), c.value) << c.type << "/" << c.row;
    EXPECT_EQ(stat_set_row_menu(c.type, c.row, ext), c.menu) << c.type << "/" << c.row;
  }
  // Byte 2 of the block carries the graph type. The Outliers text follows this stored type: row 5
  // of type 6 read "Off" above with a zero block and reads "On" once the block says 6.
  const uint8_t outliers_on[14] = {0, 0, 6};
  EXPECT_EQ(value_of(6, 5, outliers_on, ext), "On");
  // Rows count from 1, and an unknown type has four, so the fifth is null.
  EXPECT_EQ(stat_set_row(20, 5), nullptr);
  EXPECT_EQ(stat_set_row_menu(1, 1, ext), 0);
  EXPECT_EQ(stat_set_row_menu(1, 2, ext), 1);

  ext[kStatLinkByte] = 0x31;  // linked, OnlyY
  // One mode reads differently by type: 3 is "OnlyY" for type 1, "On" for type 3 and "OnlyX" for
  // type 8. Rows that the link takes over show "Link" and open menu 40 in place of their colour
  // popup, while type 7 and the Pie Border keep their colours.
  const Case linked[] = {
      {1, 7, "Color Link", "OnlyY", 22},   {1, 8, "Grph Color", "Link", 40},    {3, 5, "Color Link", "On", 23},
      {8, 5, "Color Link", "OnlyX", 42},   {7, 5, "Grph Color", "Magenta", 25}, {30, 7, "Pie Area", "Link", 40},
      {30, 8, "Pie Border", "Black", 33},  {31, 9, "D1 Border", "Link", 40},    {4, 6, "Hist Area", "Link", 40},
      {5, 9, "Box Inside", "Black/N", 31},
  };
  for (const Case& c : linked) {
    EXPECT_EQ(value_of(c.type, c.row, block, ext), c.value) << c.type << "/" << c.row;
    EXPECT_EQ(stat_set_row_menu(c.type, c.row, ext), c.menu) << c.type << "/" << c.row;
  }
  ext[kStatLinkByte] = 0x11;
  EXPECT_EQ(value_of(4, 5, block, ext), "X&Freq");
  EXPECT_EQ(value_of(1, 7, block, ext), "X&Y");
}

// The plain codes and where the list popups store.
TEST(StatGraphCodes, ApplyToBlockAndRecord) {
  uint8_t block[14] = {}, ext[84] = {};
  block[2] = 1;
  ext[kStatLinkByte] = 0x31;
  // Choosing a type also runs the link rule: from type 1 to 4, OnlyY cannot stay, so 0x31 becomes
  // 0x11.
  EXPECT_TRUE(stat_set_apply_code(8, block, ext));  // Hist
  EXPECT_EQ(stat_word(block, kBlockType), 4);
  EXPECT_EQ(ext[kStatLinkByte], 0x11);
  EXPECT_TRUE(stat_set_apply_code(43, block, ext));
  EXPECT_EQ(stat_word(block, kBlockType), 6);
  struct Case {
    uint32_t code;
    int at;  // block offset, or 100 + extension offset
    uint16_t value;
  };
  const Case cases[] = {{28, kBlockFreq, 0},          {30, kBlockMark, 2},
                        {32, kBlockMark, 0},          {46, 100 + kExtPieDisplay, 1},
                        {59, 100 + kExtStick, 1},     {69, 100 + kStatLinkByte, 0x21},
                        {71, 100 + kStatLinkByte, 0}, {72, 100 + kStatLinkByte, 0x11}};
  for (const Case& c : cases) {
    // Filling with 7 proves the stores of 0 by codes 28, 32 and 71, which zeroed records would
    // hide. The fill starts at offset 4 to leave the type word alone.
    std::memset(block + 4, 0x7, 8);
    std::memset(ext, 0x7, 20);
    ASSERT_TRUE(stat_set_apply_code(c.code, block, ext)) << c.code;
    // The stick style and the link are single bytes; read as words they would take in a
    // neighbouring 7.
    const uint16_t got =
        c.at >= 100
            ? (c.at - 100 == kExtStick || c.at - 100 == kStatLinkByte ? ext[c.at - 100] : stat_word(ext, c.at - 100))
            : stat_word(block, c.at);
    EXPECT_EQ(got, c.value) << c.code;
  }
  // 73 and 101 are colour codes: their answers go through the colour stores, so this function must
  // refuse them.
  for (uint32_t other : {0u, 26u, 73u, 101u, 7u}) EXPECT_FALSE(stat_set_apply_code(other, block, ext)) << other;
  int rec = -1, word = -1;
  // Record 0 is the block and 1 the extension; the second result is the offset of the list word in
  // it.
  EXPECT_TRUE(stat_set_list_target(55, &rec, &word));
  EXPECT_EQ(rec, 1);
  EXPECT_EQ(word, kExtBarData2);
  EXPECT_TRUE(stat_set_list_target(29, &rec, &word));
  EXPECT_EQ(rec, 0);
  EXPECT_EQ(word, kBlockFreq);
  // Code 28 stores Frequency 0 directly, so it has no list popup; code 29 opens one for the same
  // word.
  EXPECT_FALSE(stat_set_list_target(28, &rec, &word));
}
}  // namespace

// The FORMAT editors' tables and stores on a fresh main memory: the row
// sets and their masks, the extended record's colour fields, the stores of
// each graph type with Color Link off (DCLIST items and record bytes) and
// on (the data's colour companions, a histogram by class).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "firmware/sheet/conditems/cond_items.h"
#include "firmware/statapp/sgraph_format/sgraph_format.h"
#include "firmware/statapp/sgraph_format/sgraph_format_function.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/format/sgraph_colour_fields.h"
#include "firmware/statgraph/format/sgraph_format_link.h"
#include "firmware/statgraph/format/sgraph_format_store.h"
#include "firmware/statgraph/format/sgraph_format_tables.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/lists/lists.h"
#include "tests/storage/listitem_fixture.h"

namespace {
// Slot 1 ties the literal numbers below together: its work lists lie among 10 to 17 and its mark
// and line items are 0 and 3, so another slot would need other numbers.
constexpr int kSlot = 1;

class Format : public ListItemTest {
 protected:
  // Both records start as zeros, so a bit found set afterwards was set by the test or by the store
  // under test.
  void SetUp() override {
    ListItemTest::SetUp();
    ASSERT_EQ(var_statgraph_defaults(), 0);
    std::memset(ex_, 0, sizeof ex_);
    std::memset(cond_, 0, sizeof cond_);
  }
  static void make_list(uint8_t code, uint8_t number, const std::vector<const char*>& values) {
    var_list_delete(code, number);
    ASSERT_EQ(var_list_create(code, number, static_cast<uint32_t>(values.size())), 0);
    for (uint32_t i = 0; i < values.size(); ++i) {
      const CalcValue v = reg::value_of(reg::parse(values[i]));
      ASSERT_EQ(var_list_store_element(code, number, i + 1, &v), 0);
    }
  }
  static void make_dclist(uint8_t number, const std::vector<uint8_t>& entries) {
    ASSERT_EQ(var_dclist_create(number, static_cast<uint32_t>(entries.size())), 0);
    for (uint32_t i = 0; i < entries.size(); ++i) ASSERT_EQ(var_dclist_set(number, i + 1, entries[i]), 0);
  }
  // An entry that cannot be read keeps 0xEE, which is no colour in these tests, so the end of a
  // short item shows in the result.
  static std::vector<uint8_t> dclist(uint8_t number, uint32_t n) {
    std::vector<uint8_t> out;
    for (uint32_t i = 1; i <= n; ++i) {
      uint8_t c = 0xEE;
      var_dclist_get(number, i, &c);
      out.push_back(c);
    }
    return out;
  }
  // Code 0 is the current list file, which is file 1 in these tests: lists made with code 1 have
  // their companions read with code 0.
  static std::vector<uint8_t> companion(uint8_t code, uint8_t number, uint32_t n) {
    std::vector<uint8_t> out;
    for (uint32_t i = 1; i <= n; ++i) {
      uint8_t c = 0xEE;
      var_list_companion_get(code, number, i, &c);
      out.push_back(c);
    }
    return out;
  }
  // The histogram's classes from Start and Width.
  static void classes(const char* start, const char* width) {
    ASSERT_EQ(var_gcnd_validate(real(start).data(), real(width).data(), 0), 0);
  }
  // Writes the low bytes of a drawn graph's fields; the Y list is left alone and must be set by
  // the test.
  void type(uint16_t t, uint8_t x = 1, uint8_t freq = 0) {
    cond_[kCondType] = static_cast<uint8_t>(t);
    cond_[kCondXList] = x;
    cond_[kCondFreq] = freq;
    cond_[kCondDraw] = 1;
  }
  SgraphColourFields fields() { return SgraphColourFields(ex_); }
  uint8_t ex_[kCondExSize];
  uint8_t cond_[kCondSize];
};

TEST(FormatTables, RowSetsKindsAndMasks) {
  struct Want {
    FormatRowSet set;
    std::vector<uint32_t> labels;
    std::vector<uint16_t> kinds, masks;
  };
  // The masks add up from single bits: 0x80 bars White, 0x4000 Clear and 0x8000 Auto, so 0x4080
  // bars White and Clear.
  const Want wants[] = {
      {FormatRowSet::kPieLinkedCells, {943, 1790}, {3, 3}, {0x4000, 0x8000}},
      {FormatRowSet::kPieLinkedLists, {943, 1790}, {3, 3}, {0x4080, 0x8080}},
      {FormatRowSet::kAreaCells, {943, 944, 1790}, {3, 7, 3}, {0x4000, 0, 0x8000}},
      {FormatRowSet::kAreaLists, {943, 944, 1790}, {3, 7, 3}, {0x4080, 0, 0x8080}},
      {FormatRowSet::kBoxLists, {1791, 1792, 1793, 1794, 944}, {2, 2, 2, 3, 7}, {0x80, 0x80, 0x80, 0x4080, 0}},
      {FormatRowSet::kBoxCells, {1791, 1792, 1793, 1794, 944}, {1, 1, 1, 3, 7}, {0, 0, 0, 0x4000, 0}},
  };
  for (const Want& w : wants) {
    const FormatRows r = sgraph_format_rows(w.set);
    ASSERT_EQ(r.count, static_cast<int>(w.labels.size()));
    const bool lists =
        w.set == FormatRowSet::kPieLinkedLists || w.set == FormatRowSet::kAreaLists || w.set == FormatRowSet::kBoxLists;
    for (int i = 0; i < r.count; ++i) {
      EXPECT_EQ(r.rows[i].label, w.labels[i]);
      EXPECT_EQ(r.rows[i].kind, w.kinds[i]);
      EXPECT_EQ(r.rows[i].mask, w.masks[i]);
      // Lists never offer White; an Area row never offers Clear, a Border row never Auto.
      if (lists && r.rows[i].kind != 7) {
        EXPECT_TRUE(r.rows[i].mask & kMaskNoWhite) << r.rows[i].label;
      }
      if (r.rows[i].label == 943) {
        EXPECT_TRUE(r.rows[i].mask & kMaskNoClear);
      }
      if (r.rows[i].label == 1790) {
        EXPECT_TRUE(r.rows[i].mask & kMaskNoAuto);
      }
    }
  }
  EXPECT_EQ(sgraph_auto_chooser_mask(false), 0x4080);
  EXPECT_EQ(sgraph_auto_chooser_mask(true), 0x4000);
  EXPECT_EQ(sgraph_plain_chooser_mask(false), 0x80);
  EXPECT_EQ(sgraph_plain_chooser_mask(true), 0);
}

TEST(FormatTables, AutoSequences) {
  // kFive starts over at the sixth index and kSix at the seventh; indexes count from 1, so index 7
  // gives 4 in one and 1 in the other.
  const uint8_t five[] = {1, 4, 2, 5, 0, 1, 4};
  const uint8_t six[] = {1, 4, 2, 5, 3, 6, 1};
  for (uint32_t i = 1; i <= 7; ++i) {
    EXPECT_EQ(sgraph_auto_colour(AutoColourSequence::kFive, i), five[i - 1]);
    EXPECT_EQ(sgraph_auto_colour(AutoColourSequence::kSix, i), six[i - 1]);
  }
}

TEST(FormatFields, SheetRecordLiesThirtyEightFurther) {
  uint8_t record[128] = {};
  SgraphColourFields f(record, kSheetColourShift);
  f.set_graph_colour(5);
  f.set_hist_border(3);
  f.set_bar_clear(3);  // byte 28's low nibble
  EXPECT_EQ(record[17 + 38], 5);
  EXPECT_EQ(record[29 + 38], 0x30);
  EXPECT_EQ(record[28 + 38], 0x01);
  // The shifted colour bytes begin at 16 + 38 = 54. A field written without the shift would land
  // at 17, 28 or 29 and be caught here.
  for (int b = 0; b < 54; ++b) EXPECT_EQ(record[b], 0) << b;
}

TEST_F(Format, ScatterAndXyLineMarksWithAuto) {
  make_dclist(0, std::vector<uint8_t>(7, 1));
  make_dclist(3, std::vector<uint8_t>(7, 1));
  ex_[17] = 0xC3;  // bits 6, 7 stay
  ASSERT_EQ(sgraph_store_marks(fields(), sgraph_dclist_marks(kSlot), sgraph_dclist_lines(kSlot), 7, kFmtAuto), 0);
  const std::vector<uint8_t> want = {1, 4, 2, 5, 0, 1, 4};
  EXPECT_EQ(dclist(0, 7), want);
  EXPECT_EQ(dclist(3, 7), dclist(0, 7));  // the segments follow the marks
  // Auto sets bit 5 and leaves the rest, low nibble 3 included: 0xC3 becomes 0xE3. The plain
  // colour 6 below clears that bit and fills the low nibble, giving 0xC6.
  EXPECT_EQ(ex_[17], 0xE3);
  ASSERT_EQ(sgraph_store_marks(fields(), 0, 3, 7, 6), 0);
  EXPECT_EQ(dclist(0, 7), std::vector<uint8_t>(7, 6));
  EXPECT_EQ(dclist(3, 7), std::vector<uint8_t>(7, 6));
  EXPECT_EQ(ex_[17], 0xC6);
}

TEST_F(Format, ShortItemIsWrittenUpToItsEnd) {
  make_dclist(0, {1, 1, 1});
  ASSERT_EQ(sgraph_store_marks(fields(), 0, kNoFormatItem, 7, 2), 0);
  EXPECT_EQ(dclist(0, 4), (std::vector<uint8_t>{2, 2, 2, 0xEE}));
  // A missing item reads as the graph colour, a short one too past its end.
  EXPECT_EQ(sgraph_dclist_current(9, 4, 252, 5), 5);
  // Three entries of 2 and the graph colour 5 for the fourth do not agree, so the third argument,
  // 252, comes back. Asked for three, all are 2.
  EXPECT_EQ(sgraph_dclist_current(0, 4, 252, 5), 252);
  EXPECT_EQ(sgraph_dclist_current(0, 3, 252, 5), 2);
}

TEST_F(Format, HistogramAutoAdvancesPastFilledBarsOnly) {
  make_list(kStatListFileStat, 11, {"2", "0", "3"});
  ASSERT_EQ(sgraph_store_hist(fields(), kSlot, {kFmtAuto, 1, 4}), 0);
  // Work list 11 holds the bar heights 2, 0, 3. The first bar takes 1 and moves the sequence on;
  // the empty second takes 4 without moving it, so the third gets 4 as well.
  EXPECT_EQ(dclist(sgraph_dclist_hist_area(kSlot), 3), (std::vector<uint8_t>{1, 4, 4}));
  EXPECT_EQ(dclist(sgraph_dclist_hist_paint(kSlot), 3), (std::vector<uint8_t>{1, 1, 1}));
  EXPECT_EQ(dclist(sgraph_dclist_hist_border(kSlot), 3), (std::vector<uint8_t>{4, 4, 4}));
  EXPECT_EQ(dclist(sgraph_dclist_hist_clear(kSlot), 3), (std::vector<uint8_t>{0, 0, 0}));
  EXPECT_TRUE(ex_[29] & 2);
  EXPECT_EQ(ex_[29] >> 4, 4);
  // A plain area clears the Auto bit of byte 29 and goes to the high nibble of byte 28; a Clear
  // border is kept as 1 in the low nibble of byte 30 and in the clear item.
  ASSERT_EQ(sgraph_store_hist(fields(), kSlot, {3, 0, kFmtClear}), 0);
  EXPECT_EQ(ex_[28] >> 4, 3);
  EXPECT_FALSE(ex_[29] & 2);
  EXPECT_EQ(ex_[30] & 0x0F, 1);
  EXPECT_EQ(dclist(sgraph_dclist_hist_clear(kSlot), 3), (std::vector<uint8_t>{1, 1, 1}));
}

TEST_F(Format, HistogramOfMixedBarsKeepsEachBar) {
  make_list(kStatListFileStat, 11, {"1", "1", "1"});
  make_dclist(sgraph_dclist_hist_area(kSlot), {1, 2, 3});
  const SgraphAreaChoice now = sgraph_hist_current(fields(), kSlot);
  EXPECT_EQ(now.area, kFmtMixed);
  // Handing back the mixed area leaves it alone: the three entries stay, while the new border 5 is
  // written to the record. Byte 29 ends with the same bit set as after Auto.
  ASSERT_EQ(sgraph_store_hist(fields(), kSlot, {now.area, now.paint, 5}), 0);
  EXPECT_EQ(dclist(sgraph_dclist_hist_area(kSlot), 3), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_TRUE(ex_[29] & 2);
  EXPECT_EQ(ex_[29] >> 4, 5);
}

TEST_F(Format, MedBoxBytes) {
  ex_[20] = 0xF0;
  // Each byte packs two colours, the first in the low nibble: 1 and 2 give 0x21, 3 and 4 give
  // 0x43. The paint goes to the low bits of byte 20, whose high nibble belongs to the pie area and
  // must stay 0xF.
  sgraph_store_box(fields(), {1, 2, 3, 4, 1});
  EXPECT_EQ(ex_[18], 0x21);
  EXPECT_EQ(ex_[19], 0x43);
  EXPECT_EQ(ex_[20], 0xF1);
  sgraph_store_box(fields(), {0, 0, 0, kFmtAuto, 0});
  EXPECT_EQ(ex_[20], 0xF2);
  const SgraphBoxChoice now = sgraph_box_current(fields());
  EXPECT_EQ(now.inside, kFmtAuto);
  EXPECT_EQ(now.paint, 0);
}

TEST_F(Format, PieBytesAndSectors) {
  ASSERT_EQ(sgraph_store_pie(fields(), kSlot, 4, {2, 1, 5}), 0);
  EXPECT_EQ(ex_[20] >> 4, 2);
  EXPECT_EQ(ex_[21], 0x51);
  EXPECT_EQ(ex_[22] & 0x0F, 0);
  EXPECT_EQ(dclist(sgraph_dclist_pie_area(kSlot), 4), std::vector<uint8_t>(4, 2));
  EXPECT_EQ(dclist(sgraph_dclist_pie_paint(kSlot), 4), std::vector<uint8_t>(4, 1));
  ASSERT_EQ(sgraph_store_pie(fields(), kSlot, 4, {kFmtAuto, 0, kFmtClear}), 0);
  EXPECT_EQ(ex_[20] >> 4, 13);
  EXPECT_EQ(ex_[21] & 3, 2);
  EXPECT_EQ(ex_[22] & 0x0F, 1);
  EXPECT_EQ(dclist(sgraph_dclist_pie_area(kSlot), 4), (std::vector<uint8_t>{1, 4, 2, 5}));
  // Auto is not read back as Auto: the sectors hold 1, 4, 2, 5, and differing entries read as
  // mixed.
  EXPECT_EQ(sgraph_pie_current(fields(), kSlot, 4).area, kFmtMixed);
  EXPECT_EQ(sgraph_pie_current(fields(), kSlot, 4).border, kFmtClear);
}

TEST_F(Format, BarSeriesTwoStores) {
  ASSERT_EQ(sgraph_store_bar(fields(), 2, 3, {3, 1, 6}), 0);
  // Series 2 of slot 1 has its items at steps of 3: area 39, paint 42, border 45 and clear 48.
  EXPECT_EQ(dclist(39, 3), std::vector<uint8_t>(3, 3));
  EXPECT_EQ(dclist(42, 3), std::vector<uint8_t>(3, 1));
  EXPECT_EQ(dclist(45, 3), std::vector<uint8_t>(3, 6));
  EXPECT_EQ(dclist(48, 3), std::vector<uint8_t>(3, 0));
  EXPECT_EQ(ex_[24] >> 4, 3);
  EXPECT_EQ(ex_[25], 0x61);
  EXPECT_EQ(ex_[26] & 0x0F, 0);
  for (int b : {22, 23, 27, 28}) EXPECT_EQ(ex_[b], 0) << b;
  ASSERT_EQ(sgraph_store_bar(fields(), 2, 3, {kFmtAuto, 0, kFmtClear}), 0);
  EXPECT_EQ(dclist(39, 3), (std::vector<uint8_t>{1, 4, 2}));
  EXPECT_EQ(dclist(48, 3), std::vector<uint8_t>(3, 1));
  EXPECT_EQ(ex_[25] & 0x0F, 2);
  EXPECT_EQ(ex_[26] & 0x0F, 1);
  const SgraphAreaChoice now = sgraph_bar_current(fields(), 2, 3);
  EXPECT_EQ(now.area, kFmtMixed);
  EXPECT_EQ(now.border, kFmtClear);
}

TEST_F(Format, BarBorderLeftMixedWritesNothing) {
  // Items 33 and 36 are series 1's border and clear, 12 below those of series 2. Three different
  // borders, one of them also marked clear, make the border mixed.
  make_dclist(33, {1, 2, 3});
  make_dclist(36, {0, 1, 0});
  ex_[23] = 0x40;  // series 1's border nibble
  const SgraphAreaChoice now = sgraph_bar_current(fields(), 1, 3);
  EXPECT_EQ(now.border, kFmtMixed);
  // The border read as mixed is passed back unchanged: neither its items nor its nibble in byte 23
  // change, but area 5 goes to byte 22.
  ASSERT_EQ(sgraph_store_bar(fields(), 1, 3, {5, 0, now.border}), 0);
  EXPECT_EQ(dclist(33, 3), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(dclist(36, 3), (std::vector<uint8_t>{0, 1, 0}));
  EXPECT_EQ(ex_[23] >> 4, 4);
  EXPECT_EQ(ex_[22] >> 4, 5);
}

TEST_F(Format, BrokenAutoOverEmptyPoints) {
  // Classes of width 1 from 0; point 2 is 0 but holds X data, point 4 is
  // 0 and empty, the last point is 0.
  classes("0", "1");
  make_list(1, 1, {"0.5", "1.5", "4.5", "2.5"});
  make_list(kStatListFileStat, 11, {"1", "0", "1", "0", "2", "0"});
  make_dclist(sgraph_dclist_broken(kSlot), std::vector<uint8_t>(6, 0));
  // Classes: [0,1) 0.5, [1,2) 1.5, [2,3) 2.5, [3,4) none, [4,5) 4.5.
  ASSERT_EQ(sgraph_store_broken(fields(), kSlot, 1, kFmtAuto), 0);
  // Point 2 is 0 but its class holds 1.5, so it moves the sequence on from 4. Point 4 is 0 and its
  // class is empty: it takes 5 without moving on, and point 5 gets 5 again. The zero last point
  // keeps 5 too.
  EXPECT_EQ(dclist(sgraph_dclist_broken(kSlot), 6), (std::vector<uint8_t>{1, 4, 2, 5, 5, 5}));
  EXPECT_TRUE(ex_[17] & 0x20);
}

TEST_F(Format, LinkedNpPlotAutoOverTheXCompanion) {
  make_list(1, 1, {"3", "1", "2", "5", "4", "6"});
  type(kSgNpPlot);
  ex_[16] = 0x11;
  ASSERT_EQ(sgraph_link_store_npplot(cond_, ex_, kFmtAuto), 0);
  EXPECT_EQ(companion(0, 1, 6), (std::vector<uint8_t>{1, 4, 2, 5, 0, 1}));
  ex_[16] = 0x31;  // Y only: nothing to colour
  ASSERT_EQ(sgraph_link_store_npplot(cond_, ex_, 6), 0);
  EXPECT_EQ(companion(0, 1, 6), (std::vector<uint8_t>{1, 4, 2, 5, 0, 1}));
  ex_[16] = 0x21;
  ASSERT_EQ(sgraph_link_store_npplot(cond_, ex_, 6), 0);
  EXPECT_EQ(sgraph_link_current(cond_, ex_), 6);
}

TEST_F(Format, LinkedHistogramColouredByClass) {
  classes("0", "2");
  make_list(1, 1, {"5", "1", "3", "1.5", "9"});  // 9 lies past the bars
  make_list(1, 2, {"1", "1", "1", "1", "1"});
  type(kSgHist, 1, 2);
  ex_[16] = 0x11;
  // Work list 10 holds the middle of each bar and 11 its height, as the classes and data above
  // give them; the value 9 is counted in none.
  make_list(kStatListFileStat, 10, {"1", "3", "5", "7"});
  make_list(kStatListFileStat, 11, {"2", "1", "1", "0"});
  ASSERT_EQ(sgraph_link_store_bars(kSlot, cond_, ex_, kFmtAuto), 0);
  // Bars [0,2) 1 and 1.5, [2,4) 3, [4,6) 5, [6,8) empty.
  EXPECT_EQ(companion(0, 1, 5), (std::vector<uint8_t>{2, 1, 4, 1, 0}));
  EXPECT_EQ(companion(0, 2, 5), (std::vector<uint8_t>{2, 1, 4, 1, 0}));
  EXPECT_EQ(companion(kStatListFileStat, 10, 4), (std::vector<uint8_t>{1, 4, 2, 0}));
  EXPECT_EQ(companion(kStatListFileStat, 11, 4), (std::vector<uint8_t>{1, 4, 2, 0}));
  var_list_delete(kStatListFileStat, 11);
  EXPECT_EQ(sgraph_link_store_bars(kSlot, cond_, ex_, 3), 77);
}

TEST_F(Format, LinkedPointsSkipZeroFrequencies) {
  make_list(1, 1, {"1", "2", "3", "4"});
  make_list(1, 2, {"5", "6", "7", "8"});
  make_list(1, 3, {"1", "0", "2", "1"});
  cond_[kCondYList] = 2;
  type(kSgScatter, 1, 3);
  cond_[kCondYList] = 2;
  ex_[16] = 0x11;
  // The work lists hold only the points with a frequency above 0, so their second entry belongs to
  // element 3 of the data.
  make_list(kStatListFileStat, 15, {"1", "3", "4"});
  make_list(kStatListFileStat, 16, {"5", "7", "8"});
  ASSERT_EQ(sgraph_link_store_points(kSlot, cond_, ex_, kFmtAuto), 0);
  // Element 2 has frequency 0: it gets 0 and does not use up a colour, so 4 goes to element 3 and
  // 2 to element 4.
  EXPECT_EQ(companion(0, 1, 4), (std::vector<uint8_t>{1, 0, 4, 2}));
  EXPECT_EQ(companion(0, 2, 4), (std::vector<uint8_t>{1, 0, 4, 2}));
}
}  // namespace

namespace {
TEST_F(Format, LinkedColoursGoToTheWorkListsAndBack) {
  make_list(1, 1, {"1", "2", "3"});
  ASSERT_EQ(var_list_companion_create(0, 1, 3), 0);
  for (uint32_t i = 1; i <= 3; ++i) ASSERT_EQ(var_list_companion_set(0, 1, i, static_cast<uint8_t>(i + 1)), 0);
  make_list(kStatListFileStat, 17, {"1", "2", "3"});
  uint8_t conds[kCondSize * kStatGraphSlotCount] = {}, extended[kCondExSize * kStatGraphSlotCount] = {};
  uint8_t* cond = conds + kCondSize * kSlot;
  cond[kCondDraw] = 1, cond[kCondType] = kSgNpPlot, cond[kCondXList] = 1;
  extended[kCondExSize * kSlot + 16] = 0x11;
  ASSERT_EQ(sgraph_link_colours_to_work(extended, conds), 0);
  EXPECT_EQ(companion(kStatListFileStat, 17, 3), (std::vector<uint8_t>{2, 3, 4}));
  // Changed in the work list only, so that finding 6 in the data list's companion proves the copy
  // back.
  ASSERT_EQ(var_list_companion_set(kStatListFileStat, 17, 2, 6), 0);
  ASSERT_EQ(sgraph_copy_link_colours_all(extended, conds), 0);
  EXPECT_EQ(companion(0, 1, 3), (std::vector<uint8_t>{2, 6, 4}));
  int found = 1;
  ASSERT_EQ(var_list_companion_find(kStatListFileStat, 17, &found), 0);
  EXPECT_EQ(found, 0);  // the clean-up took the work list's companion
}
}  // namespace

namespace {
TEST_F(Format, SpreadsheetGraphColoursGoToItsExtendedRecord) {
  uint8_t records[kSheetGraphSlots * kSheetGraphCondRecord] = {};
  ASSERT_EQ(sheet_write_graph_cond_defaults(records), 0);
  uint8_t before[kSheetGraphSlots * kSheetGraphCondExRecord];
  ASSERT_EQ(sheet_read_graph_cond(records, before), 0);
  uint8_t conds[kCondSize * kStatGraphSlotCount] = {}, extended[kCondExSize * kStatGraphSlotCount] = {};
  uint8_t* ex = extended + kCondExSize * kSlot;
  ex[kCondExSource] = 1;
  // A different value in each byte, 0xB0 to 0xBE, so a byte copied to the wrong place is noticed.
  for (int b = 16; b <= 30; ++b) ex[b] = static_cast<uint8_t>(0xA0 + b);
  ASSERT_TRUE(sgraph_format_write_conds(conds, extended, kSlot));
  uint8_t after[kSheetGraphSlots * kSheetGraphCondExRecord];
  ASSERT_EQ(sheet_read_graph_cond(records, after), 0);
  const int at = kSheetGraphCondExRecord * kSlot + kSheetColourShift;
  // Compares the records of all slots, so a write to another slot or outside bytes 16 to 30 of the
  // shifted block fails too.
  for (int i = 0; i < static_cast<int>(sizeof after); ++i) {
    const bool colour = i >= at + 16 && i <= at + 30;
    EXPECT_EQ(after[i], colour ? 0xA0 + (i - at) : before[i]) << i;
  }
  // "G_CNDEX" is not touched for a spreadsheet graph.
  uint8_t g_conds[kCondSize * kStatGraphSlotCount], g_ext[kCondExSize * kStatGraphSlotCount];
  ASSERT_EQ(var_gcndex_read(g_conds, g_ext), 0);
  EXPECT_NE(g_ext[kCondExSize * kSlot + 17], 0xA0 + 17);
}
}  // namespace

namespace {
int always_break() { return 1; }

TEST_F(Format, BreakStopsTheColourLoops) {
  reg_set_poll(always_break);
  // The result is kept until the poll is gone again, because the poll outlives the test and would
  // break off later ones.
  const int e = sgraph_store_marks(fields(), 0, kNoFormatItem, 5, 2);
  reg_set_poll(nullptr);
  EXPECT_EQ(e, kFmtBreak);
}

TEST_F(Format, LinkedPieAreaToTheDataCompanion) {
  make_list(1, 4, {"1", "2", "3"});
  // A pie takes its data list from the extended record; the X list that type() sets is not what
  // gets coloured.
  ex_[kCondExPieList] = 4;
  ex_[16] = 0x11;
  type(kSgPie);
  ASSERT_EQ(sgraph_link_store_pie(ex_, kFmtAuto), 0);
  EXPECT_EQ(companion(0, 4, 3), (std::vector<uint8_t>{1, 4, 2}));
  EXPECT_EQ(sgraph_link_current(cond_, ex_), kFmtMixed);
  ASSERT_EQ(sgraph_link_store_pie(ex_, kFmtMixed), 0);  // left mixed: nothing changes
  EXPECT_EQ(companion(0, 4, 3), (std::vector<uint8_t>{1, 4, 2}));
  ASSERT_EQ(sgraph_link_store_pie(ex_, 5), 0);
  EXPECT_EQ(sgraph_link_current(cond_, ex_), 5);
}
}  // namespace

// Slot 4 formats a graph function only when it has a text; without one (or
// with a number outside 1-20) nothing is asked and -30 comes back.
TEST_F(Format, GraphFunctionWithoutTextIsNotFormatted) {
  // 1 and 20 are in range but have no text in fresh memory, while 0, 21 and -1 are out of range;
  // the answer is the same.
  for (int function : {0, 1, 20, 21, -1}) EXPECT_EQ(sgraph_format_graph_function(function), -30) << function;
}

// The Finance screens drawn into the video memory: the result line, the
// pen codes and the inverted row of the form rows, the status icons by
// mode and settings, the month field's keys, the diagram, and the forms'
// texts from "fina_mem" (or its defaults).
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/finance/memory/fina_memory.h"
#include "firmware/financeapp/screens/fina_art.h"
#include "firmware/financeapp/screens/fina_screens.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "firmware/storage/sfile/sfile_zlib.h"
#include "host/core/host_message.h"
#include "tests/finance/finance_fixture.h"

namespace {

// Every drawn text with its screen position, trailing blanks cut.
struct Traced {
  // Coordinates are those of the whole screen, so a work-area y has to have kWorkTop added before
  // it is compared with them.
  int x, y;
  std::string text;
};
// Stands in for the host window and keeps a log of texts, so the tests can check wording and
// position without recognising glyphs in the pixels. The log grows until a test clears it.
class TraceSink : public HostSink {
 public:
  intptr_t on_message(uint32_t, uintptr_t, intptr_t) override { return 0; }
  void on_text(int x, int y, const char*, const std::vector<uint32_t>& units) override {
    std::string s;
    // Units outside ASCII become '?', which is why a negative amount is expected as "?2500"
    // further down.
    for (uint32_t u : units) s += u < 128 ? static_cast<char>(u) : '?';
    while (!s.empty() && s.back() == ' ') s.pop_back();
    texts.push_back({x, y, s});
  }
  // The texts drawn on screen row y, joined in drawing order.
  std::string row(int y) const {
    // A label and its value may be drawn separately; joining them lets a test compare a whole form
    // line as one string. Blanks were already cut from the end of each piece, so padding between
    // pieces is lost.
    std::string joined;
    for (const Traced& t : texts)
      if (t.y == y) joined += t.text;
    return joined;
  }
  const Traced* find(const std::string& text) const {
    // Needs the whole text to match and gives the first such entry. The pointer goes into the
    // vector, so it is good only until the next text is drawn or the log is cleared.
    for (const Traced& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  }
  // Looks inside one drawn text at a time; a phrase split over two draws is not found.
  bool saw_part(const std::string& text) const {
    for (const Traced& t : texts)
      if (t.text.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<Traced> texts;
};

// Gives each test a white screen, an empty key queue, no open popups, language 0 and a fresh text
// log. Tests queue their keys first and then call the screen function, which reads them from the
// queue.
class FinaScreensTest : public FinanceTest {
 protected:
  void SetUp() override {
    FinanceTest::SetUp();
    // Bytes of 0xFF make 16-bit pixels of 0xFFFF, the white that the ink checks compare with.
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    host_set_sink(&sink_);
    key_set_wait_hooks(nullptr, nullptr);
    key_flush();
    g_key_playback = 1;  // queued keys wait for the reads
    popup_stack_reset();
    msg_set_language(0);
  }
  void TearDown() override {
    g_key_playback = 0;
    key_flush();
    // The sink is a member and is destroyed with the fixture, so the host must drop its pointer
    // here.
    host_set_sink(nullptr);
    FinanceTest::TearDown();
  }

  static uint16_t pixel(int x, int y) { return video_read(x, y + kWorkTop); }  // work-area y
  // Whether the 18 x 24 cell of column c (0-based) on text row `row` holds ink.
  static bool ink(int c, int row) {
    // Rows count from 1 and columns from 0: row 2, column 4 covers y 24 to 47 and x 72 to 89.
    for (int y = 24 * (row - 1); y < 24 * row; ++y)
      for (int x = 18 * c; x < 18 * c + 18; ++x)
        if (pixel(x, y) != kWhite) return true;
    return false;
  }
  // Both corners are inclusive.
  static bool all(int x1, int y1, int x2, int y2, uint16_t colour) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (pixel(x, y) != colour) return false;
    return true;
  }
  static void keys(std::initializer_list<uint32_t> codes) {
    for (uint32_t c : codes) key_push_code(static_cast<uint16_t>(c), c < 256 ? 1 : 2);
  }

  TraceSink sink_;
};

TEST_F(FinaScreensTest, ResultPairKeepsOrRestoresTheScreenAndPicksItsLine) {
  // The code decides three things at once: whether the saved rectangle is put back, which line is
  // used, and which of the two pairs appear. 139 keeps the screen and shows both, 114 restores and
  // shows only the second, 0x81 restores and shows only the first.
  struct Case {
    uint32_t code;
    bool restored;
    int y;  // work-area y of the line
    bool value1, value2;
  } cases[] = {{139, false, 174, true, true}, {114, true, 153, false, true}, {0x81, true, 174, true, false}};
  static FinaResultPair pair;  // 38 KB: not on the stack
  pair.value1 = real("12.5");
  pair.value2 = fina_error(16);
  pair.label1 = 1263;                                         // "RDV="
  pair.label2 = 1265;                                         // "PRC="
  pair.x0 = 10, pair.y0 = 100, pair.x1 = 209, pair.y1 = 179;  // 200 x 80 pixels: 32,000 bytes
  // Pixels are stored high byte first, so this pair reads back as 0x1234.
  for (uint32_t k = 0; k < kFinaSavedBytes; k += 2) pair.saved[k] = 0x12, pair.saved[k + 1] = 0x34;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Black differs from both the saved pattern and white, so a pixel left alone can be told from
    // a restored or cleared one.
    disp_fill_rows(0, 0x0000);
    sink_.texts.clear();
    fina_draw_result_pair(&pair, c.code);
    // Above the text line the rectangle shows the saved pixels or the screen as it was.
    EXPECT_EQ(pixel(10, 100), c.restored ? 0x1234 : 0x0000);
    // x 209 is the last column of the rectangle, and y 140 lies above both possible text lines
    // (153 and 174), so the text cannot have covered it.
    EXPECT_EQ(pixel(209, 140), c.restored ? 0x1234 : 0x0000);
    EXPECT_EQ(pixel(210, 100), 0x0000);  // outside it
    const Traced* label1 = sink_.find("RDV=");
    const Traced* label2 = sink_.find("PRC=");
    const Traced* value1 = sink_.find("12.5");
    const Traced* value2 = sink_.find("ERROR");
    // These assertions end the test on a mismatch, so the pointers used below are not null.
    ASSERT_EQ(label1 != nullptr, c.value1);
    ASSERT_EQ(value1 != nullptr, c.value1);
    ASSERT_EQ(label2 != nullptr, c.value2);
    ASSERT_EQ(value2 != nullptr, c.value2);
    if (c.value1) {
      EXPECT_EQ(label1->y, c.y + kWorkTop);
      EXPECT_EQ(value1->x, 60);  // the label ends where the value begins
      EXPECT_LT(label1->x, 60);
    }
    if (c.value2) {
      EXPECT_EQ(value2->y, c.y + kWorkTop);
      EXPECT_EQ(value2->x, 252);
    }
  }
}

TEST_F(FinaScreensTest, ResultPairRestoresNoMoreThanItsSavedBytes) {
  static FinaResultPair pair;
  std::memset(&pair, 0, sizeof pair);
  std::memset(pair.saved, 0x55, sizeof pair.saved);
  // The corners are inclusive, giving 384 x 192 pixels of 2 bytes. The buffer fills 38,400 / 768 =
  // 50 rows, so y 49 is the last restored and y 50 must still be white.
  pair.x0 = 0, pair.y0 = 0, pair.x1 = 383, pair.y1 = 191;  // 147,456 bytes wanted, 38,400 held
  disp_fill_rows(0, 0xFFFF);
  fina_draw_result_pair(&pair, 0);
  EXPECT_EQ(pixel(383, 49), 0x5555);  // 50 rows of 768 bytes
  EXPECT_EQ(pixel(0, 50), kWhite);
}

TEST_F(FinaScreensTest, RowValueFollowsThePenCodes) {
  // The literals are split after a pen code because a hex escape swallows all hex digits that
  // follow it; a B or C in the same literal would become part of the code.
  struct Case {
    const char* value;
    std::vector<std::pair<int, int>> inked, blank;  // (column, row)
  } cases[] = {
      {"A\xF9\xC9"
       "B",
       {{4, 2}, {6, 2}},
       {{5, 2}, {7, 2}}},
      {"AB\xF9\xC8"
       "C",
       {{4, 2}, {5, 2}},
       {{6, 2}}},
      {"A\xF9\xCA"
       "B",
       {{4, 2}, {5, 3}},
       {{5, 2}, {4, 3}}},
      {"\xF9\xCA\xF9\xCD"
       "B",
       {{0, 3}},
       {{4, 2}, {1, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    disp_fill_rows(0, kWhite);
    fina_draw_row(2, c.value, 0, 1151);  // "n  =" ends at x 72 (column 4)
    // The expected cells show where the pen went: in the first case A is in column 4, column 5 is
    // skipped and B lands in column 6.
    for (auto [col, row] : c.inked) EXPECT_TRUE(ink(col, row)) << col << "," << row;
    for (auto [col, row] : c.blank) EXPECT_FALSE(ink(col, row)) << col << "," << row;
  }
}

TEST_F(FinaScreensTest, RowStopsAtTheScreenEdgesAndWhitensItsRest) {
  disp_fill_rows(0, 0x0000);
  fina_draw_row(3, "1", 0, 1151);
  // The five characters end at x 89, and 21 columns of 18 pixels end at x 377; the last six pixels
  // of the screen line are not touched.
  EXPECT_TRUE(all(90, 48, 377, 71, kWhite));  // after "n  =1" to column 21
  EXPECT_TRUE(all(378, 48, 383, 71, 0x0000));
  // A value too long for the row ends at x 384; a new line below row 8 draws nothing.
  disp_fill_rows(0, kWhite);
  fina_draw_row(8,
                "123456789012345678901234567890\xF9\xCA"
                "9",
                0, 1151);
  EXPECT_TRUE(ink(20, 8));
  // y 167 is the last line of row 7, so neither the overlong value nor the 9 after the new line
  // may have wrapped into the rows above.
  EXPECT_TRUE(all(0, 0, 383, 167, kWhite));
}

TEST_F(FinaScreensTest, SelectedRowIsInvertedToColumn21) {
  // The third argument is the number of the selected row. Both calls pass 3, so the first row is
  // inverted and the second is not.
  fina_draw_row(3, "5", 3, 1152);
  fina_draw_row(4, "6", 3, 1153);
  EXPECT_EQ(pixel(0, 48), 0x0000);    // under the label
  EXPECT_EQ(pixel(300, 60), 0x0000);  // after the value
  EXPECT_EQ(pixel(377, 71), 0x0000);
  EXPECT_EQ(pixel(378, 60), kWhite);
  EXPECT_EQ(pixel(377, 72), kWhite);  // row 4 is not selected
}

TEST_F(FinaScreensTest, StatusIconsByModeAndSettings) {
  // Modes 1 and 4 show the day count, 2 and 3 the payment timing, and 5 the day count with the
  // coupon frequency beside it. Modes 0 and 6 show nothing, whatever the settings.
  struct Case {
    int mode;
    uint8_t day_count, payment, coupons;  // SETUP bytes 40, 39, 94
    int slot1, slot2;                     // icons, -1 empty
  } cases[] = {
      {1, 0, 0, 0, FINA_ICON_DAYS_365, -1},
      {4, 1, 0, 0, FINA_ICON_DAYS_360, -1},
      {2, 0, 0, 0, FINA_ICON_PAY_BEGIN, -1},
      {3, 0, 1, 0, FINA_ICON_PAY_END, -1},
      {5, 1, 0, 1, FINA_ICON_DAYS_360, FINA_ICON_COUPON_SEMIANNUAL},
      {5, 0, 0, 0, FINA_ICON_DAYS_365, FINA_ICON_COUPON_ANNUAL},
      {0, 1, 1, 1, -1, -1},
      {6, 0, 0, 0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    g_setup_record[40] = c.day_count;
    g_setup_record[39] = c.payment;
    g_setup_record[94] = c.coupons;
    g_sbar_app_icons[4].bitmap = kFinaIconArt[0];  // a stale slot is cleared
    fina_set_status_icons(c.mode);
    EXPECT_EQ(g_sbar_app_icons[0].bitmap, c.slot1 < 0 ? nullptr : kFinaIconArt[c.slot1]);
    EXPECT_EQ(g_sbar_app_icons[1].bitmap, c.slot2 < 0 ? nullptr : kFinaIconArt[c.slot2]);
    EXPECT_EQ(g_sbar_app_icons[4].bitmap, nullptr);
    if (c.slot1 >= 0) {
      EXPECT_EQ(g_sbar_app_icons[0].width, kFinaIconWidth);
    }
  }
}

TEST_F(FinaScreensTest, FormsSetTheirStatusBar) {
  g_setup_record[40] = 1;
  g_setup_record[94] = 1;
  disp_status_state(0, 0, nullptr, nullptr);
  fina_screen_bond();
  EXPECT_EQ(disp_status_state(2, 0, nullptr, nullptr), 835u);
  EXPECT_EQ(g_sbar_app_icons[0].bitmap, kFinaIconArt[FINA_ICON_DAYS_360]);
  EXPECT_EQ(g_sbar_app_icons[1].bitmap, kFinaIconArt[FINA_ICON_COUPON_SEMIANNUAL]);
  EXPECT_EQ(g_sbar_dirty, 1u);
  // This form has a day count icon but no coupon icon, so the second slot left by the bond form
  // must be emptied.
  fina_screen_simple();
  EXPECT_EQ(g_sbar_app_icons[0].bitmap, kFinaIconArt[FINA_ICON_DAYS_360]);
  EXPECT_EQ(g_sbar_app_icons[1].bitmap, nullptr);
}

TEST_F(FinaScreensTest, MonthFieldTakesOneToTwelve) {
  // A rejected entry, 13 or nothing at all, opens the "Out of Domain" box; EXIT closes it and the
  // field goes on reading. Without a box, EXIT leaves with -2 and QUIT with -1, and the month
  // keeps its 0.
  struct Case {
    const char* name;
    std::vector<uint32_t> keys;
    int result, month;
    bool box;
  } cases[] = {
      {"12", {'1', '2', KEY_EXE}, 0, 12, false},
      {"13 then 5", {'1', '3', KEY_EXE, KEY_EXIT, KEY_AC, '5', KEY_EXE}, 0, 5, true},
      {"AC clears", {'1', KEY_AC, '7', KEY_EXE}, 0, 7, false},
      {"empty", {KEY_EXE, KEY_EXIT, '3', KEY_EXE}, 0, 3, true},
      {"QUIT", {'4', KEY_QUIT}, -1, 0, false},
      {"EXIT", {KEY_EXIT}, -2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink_.texts.clear();
    for (uint32_t k : c.keys) keys({k});
    int month = 0;
    EXPECT_EQ(fina_edit_month(&month), c.result);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(sink_.saw_part("Out of Domain"), c.box);
    // Drops keys a case did not use, so they cannot feed the next one.
    key_flush();
  }
}

TEST_F(FinaScreensTest, PopupsReadTheirRanges) {
  int list = 0, day = 0, year = 0;
  keys({'2', '6', KEY_EXE});
  EXPECT_EQ(fina_list_popup(&list), 0);
  EXPECT_EQ(list, 26);
  EXPECT_TRUE(sink_.saw_part("Select List No."));
  // Day 32 is refused, EXIT closes the box, and 31 is then read as a new entry.
  keys({'3', '2', KEY_EXE, KEY_EXIT, '3', '1', KEY_EXE});
  EXPECT_EQ(fina_day_popup(&day), 0);
  EXPECT_EQ(day, 31);
  // Year 2100 is refused; the EXIT goes to the box and the QUIT to the popup, which returns -1
  // without writing the year.
  keys({'2', '1', '0', '0', KEY_EXE, KEY_EXIT, KEY_QUIT});
  EXPECT_EQ(fina_year_popup(&year), -1);
  EXPECT_EQ(year, 0);
  EXPECT_EQ(popup_depth(), -1);  // every popup closed again
}

TEST_F(FinaScreensTest, DiagramIsDrawnWhole) {
  std::vector<uint8_t> want(kFinaDiagramWidth * kFinaDiagramHeight * 2);
  uint32_t size = static_cast<uint32_t>(want.size());
  ASSERT_EQ(sfile_uncompress_buffer(want.data(), &size, kFinaCouponDiagram, kFinaCouponDiagramSize), 0);
  ASSERT_EQ(size, want.size());
  disp_fill_rows(0, 0x0000);
  EXPECT_EQ(fina_draw_picture(), 0);
  // A single comparison works because the diagram's lines follow one another in video memory
  // without gaps, which requires it to be as wide as the screen.
  EXPECT_EQ(std::memcmp(g_video_memory + kWorkTop * kScreenWidth * 2, want.data(), want.size()), 0);
  // A stream that does not inflate leaves the work area white.
  const uint8_t broken[] = {0x78, 0x9C, 0xFF, 0xFF, 0x00};
  // Starting from black proves that the white comes from the failed draw.
  disp_fill_rows(0, 0x0000);
  EXPECT_NE(pict_draw_work_area_z16(kFinaDiagramWidth, kFinaDiagramHeight, broken, sizeof broken), 0);
  EXPECT_TRUE(all(0, 0, 383, 191, kWhite));
}

TEST_F(FinaScreensTest, FormsShowDefaultsWithoutCreatingTheItem) {
  fina_screen_days(2);
  EXPECT_EQ(sink_.row(48), "d1 =01M01D1997Y(WED)");
  EXPECT_EQ(sink_.row(72), "d2 =01M01D1997Y(WED)");
  EXPECT_EQ(sink_.row(96), "D  =1");
  uint32_t size = 0;
  EXPECT_NE(var_find_named(kFinaFolder, kFinaItem, &size), VAR_OK);
  EXPECT_EQ(pixel(377, 24), 0x0000);  // row 2 selected
  // Without this, row 72 would still hold the "d2" line of the previous form and the two would be
  // joined.
  sink_.texts.clear();
  fina_screen_cash();
  EXPECT_EQ(sink_.row(72), "Csh=List1");
}

TEST_F(FinaScreensTest, ErrorValueReadsError) {
  // The item is created first so that the store has something to write to; the form then shows
  // these values instead of the defaults.
  ASSERT_EQ(fina_mem_ensure(), 0);
  FinaMemory m = fina_mem_default();
  m.rate = fina_error(16);
  m.pv = real("-2500");
  ASSERT_EQ(fina_mem_store(m), 0);
  fina_screen_simple();
  EXPECT_EQ(sink_.row(72), "I% =ERROR");
  EXPECT_EQ(sink_.row(96), "PV =?2500");  // the calculator's own minus sign
}

TEST_F(FinaScreensTest, ClearRowsBlanksRowsUpToSeven) {
  fina_screen_simple();
  // Puts ink below the cleared range, to show that clearing stops at row 7.
  fina_draw_row(8, "8", 0, 1151);
  fina_clear_rows(2);
  EXPECT_TRUE(ink(0, 1));                     // the title stays
  EXPECT_TRUE(all(0, 24, 383, 167, kWhite));  // rows 2..7
  EXPECT_TRUE(ink(0, 8));                     // row 8 stays
}

TEST_F(FinaScreensTest, DepreciationHeadingColoursRdvBySetup) {
  g_setup_record[90] = 1;  // blue
  fina_draw_depr_header(84);
  bool blue = false, red = false;
  // Scans the lines above the underlines at y 42. One pixel of the right colour in its x range is
  // enough, so the exact glyph shapes do not matter.
  for (int y = 24; y < 42; ++y)
    for (int x = 0; x < 384; ++x) {
      blue |= x >= 210 && pixel(x, y) == palette_colour(1);
      red |= x >= 126 && x < 210 && pixel(x, y) == palette_colour(4);
    }
  EXPECT_TRUE(blue);
  EXPECT_TRUE(red);
  EXPECT_EQ(pixel(48, 42), 0x0000);  // underlines
  EXPECT_EQ(pixel(285, 42), 0x0000);
  // x 118 lies in the gap between two underlines.
  EXPECT_EQ(pixel(118, 42), kWhite);
}

}  // namespace

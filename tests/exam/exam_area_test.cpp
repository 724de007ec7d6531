// The screen saves of the examination popups, the barred records and the
// masked feature flag.
#include "firmware/exam/exam.h"
#include "firmware/exam/popup_area.h"
#include "firmware/exam/popup_state.h"
#include "firmware/kernel/boot/kernel.h"
#include "firmware/kernel/main_menu/app_table.h"
#include "tests/exam/exam_fixture.h"

namespace {
// Checks that an examination popup leaves the machine as it found it, and which records and
// features the mode holds back. The screen tests draw a pattern, save an area, destroy the picture
// and compare what the restore brings back, pixel by pixel or against a snapshot. The state tests
// do the same with key, shift and function bar settings: set them, save, disturb them, restore.
// The last two tests change the host's region or examination state between calls and expect the
// answers to follow at once.
uint16_t pixel_of(const std::vector<uint8_t>& shot, int x, int y) {
  const uint8_t* p = shot.data() + (y * kScreenWidth + x) * 2;
  return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

TEST_F(ExamTest, AreaSaveAndRestoreGiveTheScreenBack) {
  for (uint32_t mode : {0u, 1u}) {
    for (uint8_t full : {1, 0}) {
      SCOPED_TRACE(::testing::Message() << "mode " << mode << " full " << int(full));
      // Sixteen bytes of 0xEE follow the area's own size, so a save that writes too far shows up
      // in the loop below.
      std::vector<uint8_t> buffer(popup_area_bytes(mode, full) + 16, 0xEE);
      pattern();
      std::vector<uint8_t> before = snapshot();
      popup_area_save(mode, full, buffer.data());
      for (size_t i = popup_area_bytes(mode, full); i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0xEE);
      // Clearing everything to 0 also tests the pixels outside the area: they must still be 0
      // afterwards, so a restore that writes beyond its rectangle fails.
      std::memset(g_video_memory, 0x00, kVideoMemorySize);
      popup_area_restore(mode, full, buffer.data());
      // The rectangle is inclusive at both ends. Mode 1 covers columns 11 to 372 and rows 9 to 177
      // of the work area; mode 0 covers the full width, and in full colour the rows above the work
      // area too.
      int x1 = mode ? 11 : 0, x2 = mode ? 372 : 383, y1 = kWorkTop + (mode ? 9 : 0), y2 = kWorkTop + (mode ? 177 : 191);
      if (mode == 0 && full) y1 = 0, y2 = kScreenHeight - 1;
      for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
          bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
          uint16_t was = pixel_of(before, x, y);
          // A packed save keeps a colour code for each pixel, not its 16 bits, so the pixel comes
          // back as the palette colour of that code and may differ from what was drawn.
          uint16_t want = !inside ? 0 : full ? was : palette_colour(colour_code(was));
          ASSERT_EQ(video_read(x, y), want) << x << "," << y;
        }
    }
  }
}

TEST_F(ExamTest, AreaSizesMatchTheReservedBuffers) {
  // The area is 362 by 169 pixels, 61178 in all: two bytes each make 122356, and two pixels to a
  // byte make 30589. A change to the rectangle changes both numbers and may outgrow the reserved
  // buffers.
  EXPECT_EQ(popup_area_bytes(1, 1), 122356);
  EXPECT_EQ(popup_area_bytes(1, 0), 30589);
  EXPECT_LE(popup_area_bytes(1, 1), kExamNoticeFull);
  EXPECT_LE(popup_area_bytes(1, 0), kExamNoticePacked);
  EXPECT_EQ(popup_area_bytes(0, 1), kVideoMemorySize);
}

TEST_F(ExamTest, AreaWithoutBufferUsesThePopupStack) {
  pattern();
  std::vector<uint8_t> before = snapshot();
  // Without a buffer, mode 1 pushes a level on the popup stack, so the depth goes from -1, which
  // means empty, to 0.
  popup_area_save(1, 1, nullptr);
  EXPECT_EQ(popup_depth(), 0);
  for (int y = kWorkTop + 9; y <= kWorkTop + 177; ++y)
    for (int x = 11; x <= 372; ++x) video_write(x, y, 0);
  popup_area_restore(1, 1, nullptr);
  EXPECT_EQ(first_difference(before), "");
  EXPECT_EQ(popup_depth(), 0);  // the level stays for popup_close
  // The restore redraws but does not pop, so the caller has to close the level. The last check
  // relies on this too, as it expects the depth to be -1.
  EXPECT_EQ(popup_close(), 1);
  EXPECT_EQ(first_difference(before), "");
  popup_area_save(0, 1, nullptr);  // mode 0 without a buffer saves nothing
  EXPECT_EQ(popup_depth(), -1);
}

TEST_F(ExamTest, PopupStateTakesOverAndGivesBack) {
  // Each place gets a value different from the one the save puts there, so both the takeover and
  // the return can be seen.
  g_fkey_family_disable = 0x12;
  setup_set_shift_state(SHIFT_ALPHA);
  g_kern_key_flags = 5;
  g_kern_capture_state = 0;
  fkey_lock_set(0x40);
  g_key_last_ctrl = KEY_EXE;
  PopupStateRecord r;
  popup_state_save(&r, PS_ALL, nullptr);
  EXPECT_EQ(g_fkey_family_disable, 231);
  EXPECT_EQ(setup_shift_state(), 0);
  EXPECT_EQ(g_kern_key_flags, 0);
  EXPECT_EQ(g_kern_capture_state, 99u);
  // The lock is added to, not replaced: 0x40 together with 0x800 gives 0x840. The restore must
  // bring back exactly 0x40.
  EXPECT_EQ(fkey_lock_get(), 0x840);
  g_key_last_ctrl = KEY_EXIT;
  popup_state_restore(&r);
  EXPECT_EQ(g_fkey_family_disable, 0x12);
  EXPECT_EQ(setup_shift_state(), SHIFT_ALPHA);
  EXPECT_EQ(g_kern_key_flags, 5);
  EXPECT_EQ(g_kern_capture_state, 0u);
  EXPECT_EQ(fkey_lock_get(), 0x40);
  EXPECT_EQ(g_key_last_ctrl, uint32_t(KEY_EXE));
  // Places not asked for stay as they are.
  popup_state_save(&r, PS_SHIFT, nullptr);
  EXPECT_EQ(g_fkey_family_disable, 0x12);
  EXPECT_EQ(fkey_lock_get(), 0x40);
  popup_state_restore(&r);
}

// The notice over a sub-menu three levels deep gives back the same bar: the
// stacks, the published labels and the shown flag.
TEST_F(ExamTest, PopupStateGivesBackTheWholeBar) {
  static FkeyMenu menus[4];
  for (int m = 0; m < 4; ++m) {
    // Each label number occurs once, for example 123 for entry 3 of menus[2], so a bar rebuilt
    // from the wrong menu or place cannot compare as equal.
    for (int e = 0; e < 6; ++e) menus[m].entry[e] = {static_cast<int16_t>(100 + 10 * m + e), FKEY_SUBMENU, 0};
    menus[m].entry[0].value = static_cast<uint32_t>(m + 2);
    fkey_set_menu(m + 1, &menus[m]);
  }
  // Menu numbers start at 1 while the array starts at 0. The three pushes leave menu 4 on top,
  // which the check after the restore expects again.
  fkey_open_level(1);
  fkey_push_menu(2);
  fkey_push_menu(3);
  fkey_push_menu(4);
  fkey_draw_bar();
  FkeyBarRecord before;
  fkey_bar_save(&before);
  g_kern_menu_flag = 0;
  PopupStateRecord r;
  popup_state_save(&r, PS_ALL, nullptr);
  // What a popup may do to the bar while it shows.
  fkey_reset_to_base();
  fkey_open_level(3);
  fkey_bar_hide(1);
  g_fkey_published[2] = 7;
  popup_state_restore(&r);
  FkeyBarRecord after;
  fkey_bar_save(&after);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  EXPECT_EQ(fkey_current_menu(), 4);
  // And the notice itself, over the main menu with an application suspended.
  host_exam_state = EXAM_ON;
  g_kern_menu_flag = 1;
  const uint16_t variant = g_kern_running.variant;
  g_kern_running.variant = 0;
  g_kern_full_colour = 1;
  // The key that dismisses the notice. The empty queue after the guard shows that the notice did
  // appear and took it.
  key_push_code(KEY_EXIT, 2);
  popup_stack_guard(1);
  EXPECT_EQ(key_queue_count(), 0u);
  fkey_bar_save(&after);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  // Put back by hand, as the fixture's set-up does not name this field.
  g_kern_running.variant = variant;
  for (int m = 1; m <= 4; ++m) fkey_set_menu(m, nullptr);
}

TEST_F(ExamTest, BarredRecordsByFolderAndRegion) {
  // The records as the main menu lists them, and whether each is barred in
  // region 0 and region 2.
  struct Case {
    const char* folder;
    uint32_t region0, region2;
  };
  const Case cases[kAppRecords] = {
      {"@ROVUV", 0, 0},   {"@STAT", 0, 0},    {"@NOTR", 1, 1},    {"@SSHEET", 0, 0},  {"@GRAPH", 0, 0},
      {"@DYNA", 0, 0},    {"@TABLE", 0, 0},   {"@RECUR", 0, 0},   {"@CONICS", 0, 0},  {"@EQUA", 0, 0},
      {"@PROG", 1, 0},    {"@FINANCE", 0, 0}, {"@D-LOG4", 1, 1},  {"@LINK", 0, 0},    {"@MEMORY", 1, 1},
      {"@SYSTEM", 0, 0},  {"@PYTHON", 1, 0},  {"@GEOM", 1, 1},    {"@PICTPLT", 1, 1}, {"@3DGRAPH", 1, 1},
      {"@CONV", 1, 1},    {"@TABULON", 1, 1},
  };
  for (uint16_t i = 0; i < kAppRecords; ++i) {
    SCOPED_TRACE(i);
    // Stops at a record that is out of place, since the expected answers below go by index and
    // would otherwise be held against the wrong application.
    ASSERT_STREQ(g_app_table[i].folder, cases[i].folder);
    host_region = REGION_GENERAL;
    // @PROG and @PYTHON are the two records whose answer depends on the region: barred in region 0
    // and allowed in region 2.
    EXPECT_EQ(kern_app_barred_in_exam(i), cases[i].region0);
    host_region = REGION_FRANCE;
    EXPECT_EQ(kern_app_barred_in_exam(i), cases[i].region2);
  }
  // The table has 22 records, 0 to 21, so these indexes lie behind its end and must count as not
  // barred.
  for (uint16_t i : {22, 23, 0xFFFF}) EXPECT_EQ(kern_app_barred_in_exam(i), 0u);
}

TEST_F(ExamTest, MaskedFlagIsZeroOnlyInExaminationMode) {
  // The flag is 1 underneath, so a 0 can come only from the mask. State 1 masks it; the other
  // states tried, 9 among them, let it through.
  g_kern_feature_byte = 1;
  const std::pair<uint32_t, uint8_t> cases[] = {{0, 1}, {1, 0}, {2, 1}, {3, 1}, {9, 1}};
  for (auto [state, want] : cases) {
    host_exam_state = state;
    EXPECT_EQ(kern_exam_masked_flag(), want) << state;
  }
}
}  // namespace

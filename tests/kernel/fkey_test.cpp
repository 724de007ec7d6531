#include <cstring>
#include <vector>

#include "firmware/kernel/fkey_bar/fkey_keep.h"
#include "tests/kernel/kernel_fixture.h"

namespace {
using FkeyTest = KernelTest;

std::vector<int32_t> shown() {
  int32_t ids[kFkeyShownPlaces];
  int n = fkey_shown_ids(ids);
  return std::vector<int32_t>(ids, ids + n);
}

TEST_F(FkeyTest, LevelsAndSubMenus) {
  fkey_open_level(5);
  EXPECT_EQ(shown(), (std::vector<int32_t>{-2, 5}));
  EXPECT_EQ(fkey_depth(), 1);
  fkey_close_level();  // the only marker is at place 0
  EXPECT_EQ(shown(), (std::vector<int32_t>{-2, 5}));
  fkey_open_level(7);
  fkey_push_menu(9);
  EXPECT_EQ(shown(), (std::vector<int32_t>{-2, 5, -2, 7, 9}));
  EXPECT_EQ(fkey_depth(), 2);
  EXPECT_EQ(fkey_pop_sub_menu(), 9);
  EXPECT_EQ(fkey_pop_sub_menu(), -2);
  EXPECT_EQ(shown(), (std::vector<int32_t>{-2, 5, -2, 7}));
  fkey_close_level();
  EXPECT_EQ(shown(), (std::vector<int32_t>{-2, 5}));
  EXPECT_EQ(fkey_depth(), 1);
  EXPECT_EQ(fkey_level_base(), 5);
}

TEST_F(FkeyTest, PopsAndBases) {
  EXPECT_EQ(fkey_pop_menu(), -1);
  EXPECT_EQ(fkey_pop_sub_menu(), -1);
  EXPECT_EQ(fkey_top_menu(), -1);
  EXPECT_EQ(fkey_level_base(), 0);
  fkey_open_level(3);
  fkey_open_level(4);
  fkey_push_menu(291);
  fkey_push_menu(292);
  fkey_pop_alpha();
  EXPECT_EQ(shown(), (std::vector<int32_t>{-2, 3, -2, 4}));
  EXPECT_EQ(fkey_pop_menu(), 4);
  EXPECT_EQ(fkey_pop_menu(), -2);  // a marker: the level goes up and
  EXPECT_EQ(fkey_depth(), 1);      // everything after the last marker goes
  EXPECT_EQ(shown(), (std::vector<int32_t>{-2}));
  fkey_push_menu(8);
  fkey_push_menu(9);
  fkey_clear_level();
  EXPECT_EQ(shown(), (std::vector<int32_t>{-2, 8}));
  fkey_push_menu(8);
  fkey_replace_level(12);
  EXPECT_EQ(shown(), (std::vector<int32_t>{-2, 12}));
  EXPECT_EQ(fkey_level_base(), 12);
  fkey_push_menu(8);
  fkey_set_level_base(13, 0);
  EXPECT_EQ(shown(), (std::vector<int32_t>{-2, 13, 8}));
  fkey_set_level_base_top(14);  // the marker at place 0 is overwritten
  EXPECT_EQ(shown(), (std::vector<int32_t>{14, 13, 8}));
  fkey_show_level_base();
  EXPECT_EQ(shown(), (std::vector<int32_t>{14}));
  fkey_reset_to_base();
  EXPECT_EQ(shown(), (std::vector<int32_t>{14}));
  EXPECT_EQ(fkey_depth(), 1);
}

TEST_F(FkeyTest, OverflowsPushNothing) {
  // Each refused push shows the overflow popup, which waits for a closing
  // key: one EXIT is queued for every refusal.
  for (int i = 0; i < 5; ++i) key_push_code(KEY_EXIT, 0);
  for (int i = 0; i < 25; ++i) fkey_push_level_menu(i);
  EXPECT_EQ(key_queue_count(), 0u);
  EXPECT_EQ(fkey_depth(), 20);
  EXPECT_EQ(shown().size(), 20u);
  fkey_shown_clear();
  for (int i = 0; i < 9; ++i) key_push_code(KEY_EXIT, 0);
  for (int i = 0; i < 40; ++i) fkey_push_menu(i);
  EXPECT_EQ(key_queue_count(), 0u);
  EXPECT_EQ(shown().size(), 31u);  // one place stays for the end mark
  fkey_push_marker();
  EXPECT_EQ(shown().size(), 31u);
  EXPECT_EQ(fkey_top_menu(), 30);
}

TEST_F(FkeyTest, MenuRecords) {
  static const FkeyMenu menu = {{{10, 1, 'A'}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
  FkeyMenu out;
  EXPECT_EQ(fkey_get_menu(5, &out), 0u);
  fkey_set_menu(5, &menu);
  EXPECT_EQ(fkey_get_menu(5, &out), 1u);
  EXPECT_EQ(out.entry[0].value, uint32_t('A'));
  fkey_set_menu(5, nullptr);  // the empty record: no entries
  EXPECT_EQ(fkey_get_menu(5, &out), 0u);
  EXPECT_NE(fkey_menu_record(5), nullptr);
  fkey_set_menu(294, &menu);
  fkey_set_menu(-1, &menu);
  EXPECT_EQ(fkey_get_menu(294, &out), 0u);
  const FkeyMenu* saved[3] = {};
  fkey_set_menu(7, &menu);
  fkey_save_menus(6, 8, saved);
  EXPECT_EQ(saved[1], &menu);
  fkey_clear_all();
  EXPECT_EQ(fkey_get_menu(7, &out), 0u);
  fkey_restore_menus(6, 8, saved);
  EXPECT_EQ(fkey_get_menu(7, &out), 1u);
}

// F-keys through key_read: deliveries, sub-menus, EXIT and the lock.
TEST_F(FkeyTest, FunctionKeysThroughTheReader) {
  static const FkeyMenu menu = {{{10, 1, 0x41}, {11, 2, 30004}, {12, 0, 7}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
  fkey_set_menu(5, &menu);
  fkey_open_level(5);
  struct Step { Pos key; uint32_t result, code; };
  const Step steps[] = {{kF1, 1, 0x41}, {kF2, 0, 30004}, {kF3, 0, 0}, {kExit, 0, 0}, {kExit, 0, 30002}};
  for (const Step& s : steps) {
    uint32_t code;
    EXPECT_EQ(press(s.key.column, s.key.row, code), s.result);
    EXPECT_EQ(code, s.code);
  }
  EXPECT_EQ(g_fkey_published[0], 10);
  fkey_lock_set(1);
  uint32_t code;
  press(kF1.column, kF1.row, code);
  EXPECT_EQ(code, 30009u);
}

// Each family key with its disable bit: the menu opens only when allowed.
TEST_F(FkeyTest, FamilyDisableBits) {
  static const FkeyMenu menu = {{{1, 1, 'x'}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
  struct Case { Pos key; bool shift; int family; int32_t id; uint16_t bit; };
  const Case cases[] = {{kOptn, false, FAM_OPTN, 129, 0x01}, {kVars, false, FAM_VARS, 195, 0x02},
                        {kVars, true, FAM_PRGM, 267, 0x04}};
  for (const Case& c : cases)
    for (bool disabled : {false, true}) {
      fkey_reset_all();
      fkey_set_menu(c.id, &menu);
      g_fkey_family_kind[c.family] = 1;
      fkey_open_level(3);
      g_fkey_family_disable = disabled ? c.bit : 0xFFFF & ~c.bit;
      g_setup_record[SETUP_SHIFT_STATE] = c.shift ? 1 : 0;
      uint32_t code;
      press(c.key.column, c.key.row, code);
      EXPECT_EQ(fkey_top_menu(), disabled ? 3 : c.id) << c.id;
    }
  // With the family off (kind 0, as after every start), OPTN opens nothing.
  fkey_reset_all();
  fkey_set_menu(129, &menu);
  uint32_t code;
  press(kOptn.column, kOptn.row, code);
  EXPECT_EQ(fkey_top_menu(), -1);
  // CATALOG runs only while bit 0x80 is clear.
  static int catalogs;
  catalogs = 0;
  g_key_hooks.catalog_run = [](uint32_t) { ++catalogs; return uint32_t('Q'); };
  g_fkey_family_disable = 0x80;
  EXPECT_EQ(press_code(30100, 2, code), 0u);
  EXPECT_EQ(code, 30100u);
  g_fkey_family_disable = 0;
  EXPECT_EQ(press_code(30100, 2, code), 1u);
  EXPECT_EQ(code, uint32_t('Q'));
  EXPECT_EQ(catalogs, 1);
}

TEST_F(FkeyTest, ShiftAndAlphaMenusFollowTheState) {
  static const FkeyMenu menu = {{{1, 1, 'x'}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
  fkey_set_menu(246, &menu);
  fkey_set_menu(291, &menu);
  g_fkey_family_kind[FAM_SHIFT] = 1;
  g_fkey_family_kind[FAM_ALPHA] = 1;
  fkey_open_level(3);
  uint32_t code;
  press(kShift.column, kShift.row, code);
  EXPECT_EQ(fkey_top_menu(), 246);
  press(kOne.column, kOne.row, code);  // SHIFT ends: the menu goes
  EXPECT_EQ(fkey_top_menu(), 3);
  // In "@GEOM" the SHIFT menu stays for a space.
  std::strcpy(g_kern_app_folder, "@GEOM");
  press(kShift.column, kShift.row, code);
  press_code(' ', 1, code);
  EXPECT_EQ(fkey_top_menu(), 246);
  press_code(' ', 1, code);  // not in SHIFT any more, but a space again
  EXPECT_EQ(fkey_top_menu(), 246);
  press_code('a', 1, code);
  EXPECT_EQ(fkey_top_menu(), 3);
  g_kern_app_folder[0] = 0;
  // The SHIFT bit keeps the menu off; ALPHA shows 291 and drops it after.
  g_fkey_family_disable = 0x20;
  press(kShift.column, kShift.row, code);
  EXPECT_EQ(fkey_top_menu(), 3);
  press(kShift.column, kShift.row, code);
  g_fkey_family_disable = 0;
  press(kAlpha.column, kAlpha.row, code);
  EXPECT_EQ(fkey_top_menu(), 291);
  press(kLog.column, kLog.row, code);
  EXPECT_EQ(fkey_top_menu(), 3);
  g_fkey_family_disable = 0x40;
  press(kAlpha.column, kAlpha.row, code);
  EXPECT_EQ(fkey_top_menu(), 3);
}

TEST_F(FkeyTest, ResetAllLeavesOnlyClipOn) {
  g_fkey_family_disable = 0xE7;
  fkey_lock_set(0x800);
  fkey_open_level(4);
  fkey_reset_all();
  int16_t kinds[FAM_COUNT];
  fkey_get_contexts(kinds);
  EXPECT_EQ(kinds[FAM_CLIP], 1);
  for (int f : {FAM_PRGM, FAM_VARS, FAM_OPTN, FAM_ALPHA, FAM_SHIFT}) EXPECT_EQ(kinds[f], 0);
  EXPECT_EQ(fkey_lock_get(), 0);
  EXPECT_EQ(g_fkey_family_disable, 0);
  EXPECT_EQ(fkey_depth(), 0);
  EXPECT_EQ(fkey_top_menu(), -1);
}

// The bar: a SHIFT-family menu ends at an action -1; 16384 stops drawing.
TEST_F(FkeyTest, BarDrawing) {
  auto ink_at = [](int place) {
    for (int y = 192; y < 216; ++y)
      for (int x = 64 * place; x < 64 * place + 64; ++x) {
        const uint8_t* p = g_video_memory + (y * kScreenWidth + x) * 2;
        if (p[0] != 0xFF || p[1] != 0xFF) return true;
      }
    return false;
  };
  std::memset(g_video_memory, 0, kVideoMemorySize);  // black: drawn places turn white
  static const FkeyMenu shift_menu = {{{1, 1, 1}, {2, 1, 2}, {3, -1, 0}, {4, 1, 4}, {5, 1, 5}, {6, 1, 6}}};
  fkey_set_menu(246, &shift_menu);
  fkey_push_menu(246);
  fkey_draw_bar();
  EXPECT_FALSE(ink_at(0));
  EXPECT_FALSE(ink_at(1));
  EXPECT_TRUE(ink_at(2));
  std::memset(g_video_memory, 0, kVideoMemorySize);
  fkey_set_menu(129, &shift_menu);  // OPTN draws all six
  fkey_push_menu(129);
  fkey_draw_bar();
  for (int p = 0; p < 6; ++p) EXPECT_FALSE(ink_at(p)) << p;
  std::memset(g_video_memory, 0, kVideoMemorySize);
  static const FkeyMenu stop = {{{1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {16384, 1, 4}, {5, 1, 5}, {6, 1, 6}}};
  fkey_set_menu(4, &stop);
  fkey_push_menu(4);
  fkey_draw_bar();
  EXPECT_FALSE(ink_at(2));
  EXPECT_TRUE(ink_at(3));
  EXPECT_TRUE(ink_at(5));
  fkey_bar_hide(1);
  std::memset(g_video_memory, 0, kVideoMemorySize);
  fkey_draw_bar();
  EXPECT_TRUE(ink_at(0));
  EXPECT_EQ(fkey_icon_colour(2, 4), 4);
  EXPECT_EQ(fkey_icon_colour(1, 9), 4);
  EXPECT_EQ(fkey_icon_colour(0, 9), 0);
}
}  // namespace

namespace {
// A family builder that installs one shared record holding its kind, as
// the menu tables' builders reuse their buffers.
FkeyMenu g_optn_buffer;
void build_optn_for_test(int16_t kind) {
  g_fkey_family_kind[FAM_OPTN] = kind;
  g_optn_buffer = FkeyMenu{};
  g_optn_buffer.entry[0] = {static_cast<int16_t>(100 + kind), FKEY_CTRL, static_cast<uint32_t>(kind)};
  fkey_set_menu(FKEY_OPTN_FIRST, kind ? &g_optn_buffer : nullptr);
}

// The keep gives back the state exactly, after a reset and after another
// kind of a family has overwritten that family's shared record.
TEST_F(FkeyTest, KeepGivesBackTheWholeState) {
  const FkeyFamilyBuilder builder = g_fkey_family_builders[FAM_OPTN];
  g_fkey_family_builders[FAM_OPTN] = build_optn_for_test;
  static const FkeyMenu app = {{{10, 1, 'Q'}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
  static const FkeyMenu own_shift = {{{11, 1, 'S'}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
  fkey_set_menu(3, &app);
  fkey_set_menu(FKEY_SHIFT_FIRST, &own_shift);  // a screen's own record in a family range
  const int16_t kinds[FAM_COUNT] = {0, 0, 3, 0, 0, 2};
  g_fkey_family_builders[FAM_OPTN](kinds[FAM_OPTN]);
  for (int f = 0; f < FAM_COUNT; ++f) g_fkey_family_kind[f] = kinds[f];
  g_fkey_family_disable = FKEY_OFF_VARS | FKEY_OFF_CATALOG;
  fkey_lock_set(0x800);
  fkey_open_level(3);
  fkey_open_level(4);
  fkey_push_menu(3);
  FkeyBarRecord bar_before;
  fkey_bar_save(&bar_before);
  const std::vector<int32_t> shown_before = shown();

  FkeyKeep keep;
  fkey_keep_save(&keep);
  fkey_reset_all();
  g_fkey_family_builders[FAM_OPTN](5);  // the shared record now holds kind 5
  fkey_set_menu(3, nullptr);
  fkey_set_menu(7, nullptr);
  fkey_open_level(9);
  fkey_keep_restore(keep);

  EXPECT_EQ(shown(), shown_before);
  EXPECT_EQ(fkey_depth(), 2);
  EXPECT_EQ(fkey_level_base(), 4);
  FkeyBarRecord bar_after;
  fkey_bar_save(&bar_after);
  EXPECT_EQ(0, std::memcmp(&bar_before, &bar_after, sizeof bar_before));
  EXPECT_EQ(fkey_menu_record(3), &app);
  EXPECT_EQ(fkey_menu_record(FKEY_SHIFT_FIRST), &own_shift);
  EXPECT_EQ(fkey_menu_record(7), nullptr) << "an unset menu stays unset";
  FkeyMenu optn;
  ASSERT_EQ(fkey_get_menu(FKEY_OPTN_FIRST, &optn), 1u);
  EXPECT_EQ(optn.entry[0].label, 103) << "the OPTN record built again for its kept kind";
  int16_t after[FAM_COUNT];
  fkey_get_contexts(after);
  EXPECT_EQ(0, std::memcmp(after, kinds, sizeof after));
  EXPECT_EQ(g_fkey_family_disable, FKEY_OFF_VARS | FKEY_OFF_CATALOG);
  EXPECT_EQ(fkey_lock_get(), 0x800);
  g_fkey_family_builders[FAM_OPTN] = builder;
}
}  // namespace

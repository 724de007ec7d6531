// The menu families through the key reader.
#include "registry/key_codes.h"
#include "registry/label_ids.h"
#include "tests/catalog/catalog_fixture.h"

namespace {
using MenuFamilyTest = CatalogTest;

// Hands back key_read's result and leaves the key's code in the caller's variable. The tests below
// see 1 with a character code such as 0xF700, and 0 with a control code such as 30035.
uint32_t read_one(uint32_t& code) { return key_read(&code, 0, nullptr); }

TEST_F(MenuFamilyTest, OptnKind3PageKeyWalksItsGroup) {
  fkey_build_optn_menus(3);
  uint32_t code = 0;
  queue({KEY_OPTN});
  read_one(code);
  EXPECT_EQ(fkey_current_menu(), 129);
  // The page key follows links between menus and does not count up: 131 leads to 158, and the
  // fourth press closes the ring at 129.
  for (int32_t next : {130, 131, 158, 129}) {
    queue({KEY_F6});
    read_one(code);
    EXPECT_EQ(fkey_current_menu(), next);
  }
}

TEST_F(MenuFamilyTest, PrgmKind1IfThroughTheKeyReader) {
  fkey_build_prgm_menus(1);
  queue({KEY_PRGM, KEY_F1, KEY_F1});
  uint32_t code = 0, result = 0;
  while (key_queue_count() > 0) result = read_one(code);
  EXPECT_EQ(result, 1u);
  EXPECT_EQ(code, 0xF700u);
}

TEST_F(MenuFamilyTest, ClipKind1CopyClearsTheShiftState) {
  fkey_build_clip_menus(1);
  // Starts from a non-zero shift state, so the 0 expected at the end can only come from the read.
  g_setup_record[SETUP_SHIFT_STATE] = 2;
  // Opens the menu directly, so that F1 picks from it with no menu key queued first.
  fkey_push_menu(FKEY_CLIP_FIRST);
  queue({KEY_F1});
  uint32_t code = 0;
  EXPECT_EQ(read_one(code), 0u);
  EXPECT_EQ(code, 30035u);
  EXPECT_EQ(setup_shift_state(), 0);
}

TEST_F(MenuFamilyTest, UnlistedKindsSwitchTheFamilyOff) {
  const struct {
    void (*build)(int16_t);
    int family;
    int32_t first;
    int16_t kind;
  } cases[] = {
      {fkey_build_optn_menus, FAM_OPTN, FKEY_OPTN_FIRST, 36}, {fkey_build_optn_menus, FAM_OPTN, FKEY_OPTN_FIRST, 0},
      {fkey_build_vars_menus, FAM_VARS, FKEY_VARS_FIRST, 3},  {fkey_build_shift_menus, FAM_SHIFT, FKEY_SHIFT_FIRST, 27},
      {fkey_build_prgm_menus, FAM_PRGM, FKEY_PRGM_FIRST, 2},  {fkey_build_alpha_menus, FAM_ALPHA, FKEY_ALPHA_FIRST, 0},
  };
  for (const auto& c : cases) {
    c.build(c.kind);
    EXPECT_EQ(fkey_family_has_entries(c.family, c.first), 0u) << c.first << " kind " << c.kind;
  }
  // The last case above left ALPHA empty with kind 0, so a 1 here also shows that a later build
  // switches the family on again.
  fkey_build_alpha_menus(9);  // any kind but 0
  EXPECT_EQ(fkey_family_has_entries(FAM_ALPHA, FKEY_ALPHA_FIRST), 1u);
}

TEST_F(MenuFamilyTest, ClipOtherKindsKeepTheLastBuild) {
  fkey_build_clip_menus(2);
  fkey_build_clip_menus(0);  // installs nothing
  fkey_build_clip_menus(7);
  FkeyMenu m;
  // Label 290 comes from the kind 2 build, so finding it here means neither later call replaced or
  // emptied the menu.
  ASSERT_EQ(fkey_get_menu(FKEY_CLIP_FIRST, &m), 1u);
  EXPECT_EQ(m.entry[0].label, 290);
}

TEST_F(MenuFamilyTest, ExaminationAndUnitRules) {
  FkeyMenu m;
  fkey_build_optn_menus(3);
  fkey_get_menu(130, &m);
  EXPECT_EQ(m.entry[0].label, 106);  // the feature byte is on
  fkey_get_menu(131, &m);
  EXPECT_EQ(m.entry[1].action, FKEY_SUBMENU);
  // The state changes between two builds of the same kind, so the differences come from it alone:
  // entry 0 of menu 130 goes from label 106 to empty, and entry 1 of menu 131 turns from a submenu
  // into a control key.
  host_exam_state = EXAM_ON;
  fkey_build_optn_menus(3);
  fkey_get_menu(130, &m);
  EXPECT_EQ(m.entry[0].label, 0);
  fkey_get_menu(131, &m);
  EXPECT_EQ(m.entry[1].label, LABEL_PICTURE);
  EXPECT_EQ(m.entry[1].action, FKEY_CTRL);
  EXPECT_EQ(m.entry[1].value, KEY_EXAM_LOCKED);
}

TEST_F(MenuFamilyTest, ShiftFillCounts) {
  const struct {
    int16_t kind;
    int count;
  } cases[] = {{7, 14}, {1, 13}, {2, 1}, {4, 16}, {8, 3}, {15, 10}, {22, 7}, {26, 16}, {0, 0}, {27, 0}};
  // The fill function returns how many entries it installed. Kind 27 gives 0 here, which agrees
  // with the family test above, where the same kind leaves SHIFT without entries.
  for (const auto& c : cases) EXPECT_EQ(fkey_fill_shift_menus(c.kind), c.count) << c.kind;
}
}  // namespace

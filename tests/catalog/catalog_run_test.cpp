// The CATALOG driven by queued keys.
#include "firmware/catalog/catalog_help.h"
#include "registry/message_ids.h"
#include "tests/catalog/catalog_fixture.h"

namespace {
using CatalogRunTest = CatalogTest;
constexpr uint32_t kF5 = KEY_F1 + 4;

// The first alphabetical record offered in a mode.
uint32_t first_offered(uint32_t restricted) {
  for (int i = 0; g_catalog_alpha[i].token != 0xFFFF; ++i)
    if (!restricted || !(g_catalog_alpha[i].flags & kCatalogRestricted)) return g_catalog_alpha[i].token;
  return 0;
}

TEST_F(CatalogRunTest, LetterSearchJumpsAndSkipsRestricted) {
  queue({'A', 'X', KEY_EXE});
  EXPECT_EQ(catalog_run(0), 0xF7D2u);  // AXESOFF
  g_catalog_position = {};
  // Restricted: the three AX records are skipped; the list stays on the
  // first match of "A".
  queue({'A', 'X', KEY_EXE});
  const uint32_t token = catalog_run(1);
  EXPECT_EQ(token, g_catalog_alpha[catalog_search(g_catalog_alpha, "A", 1)].token);
  uint32_t flags = 0;
  ASSERT_TRUE(catalog_find_token(token, &flags, nullptr));
  EXPECT_EQ(flags & kCatalogRestricted, 0u);
  EXPECT_EQ(catalog_search(g_catalog_alpha, "AX", 1), -1);
}

TEST_F(CatalogRunTest, ExitFromTheOpeningListLeavesAndRestores) {
  g_setup_record[SETUP_SHIFT_STATE] = 1;
  g_fkey_family_disable = 0x01;
  queue({KEY_EXIT});
  EXPECT_EQ(catalog_run(0), 0u);
  EXPECT_EQ(key_queue_count(), 0u);
  EXPECT_EQ(setup_shift_state(), 1);
  EXPECT_EQ(g_fkey_family_disable, 0x01);
}

TEST_F(CatalogRunTest, ExitFromAChosenCategoryReturnsToItsScreen) {
  // F6 categories, 2 Calculation, 4 Hyperbolic Calc, EXIT back to the
  // Calculation screen, 4 again, EXE takes sinh.
  queue({KEY_F6, '2', '4', KEY_EXIT, '4', KEY_EXE});
  EXPECT_EQ(catalog_run(0), 0xA1u);
  EXPECT_EQ(g_catalog_position.mask, 0x8u);
}

TEST_F(CatalogRunTest, EmptyCategoryGivesNotFoundAndTheScreenStays) {
  // Restricted: Graph (item 4) offers nothing. The error box closes on
  // EXIT; the top screen then still takes 1 (All).
  EXPECT_TRUE(catalog_list_is_empty(0x10000, 1, nullptr));
  EXPECT_FALSE(catalog_list_is_empty(0x10000, 0, nullptr));
  queue({KEY_F6, '4', KEY_EXIT, '1', KEY_EXE});
  EXPECT_EQ(catalog_run(1), first_offered(1));
  EXPECT_EQ(key_queue_count(), 0u);
}

TEST_F(CatalogRunTest, OpensWhereTheLastChoiceWas) {
  queue({KEY_F6, '2', '4', KEY_DOWN, KEY_DOWN, KEY_EXE});
  EXPECT_EQ(catalog_run(0), 0xA3u);  // tanh
  queue({KEY_EXE});
  EXPECT_EQ(catalog_run(0), 0xA3u);
  // Left without a choice: the remembered place stays.
  queue({KEY_UP, KEY_EXIT});
  EXPECT_EQ(catalog_run(0), 0u);
  queue({KEY_EXE});
  EXPECT_EQ(catalog_run(0), 0xA3u);
}

TEST_F(CatalogRunTest, UpFromTheFirstRecordWrapsToTheLast) {
  queue({KEY_UP, KEY_EXE});
  EXPECT_EQ(catalog_run(0), g_catalog_alpha[kCatalogAlphaEntries - 1].token);
}

TEST_F(CatalogRunTest, HistoryScreenTakesAndRefusesRestricted) {
  queue({'A', 'X', KEY_EXE});
  ASSERT_EQ(catalog_run(0), 0xF7D2u);
  queue({kF5, '1'});
  EXPECT_EQ(catalog_run(0), 0xF7D2u);
  // Restricted: the record cannot be taken; EXIT back to the list, EXIT out.
  queue({kF5, '1', KEY_EXE, KEY_EXIT, KEY_EXIT});
  EXPECT_EQ(catalog_run(1), 0u);
  EXPECT_EQ(key_queue_count(), 0u);
}

TEST_F(CatalogRunTest, HelpText) {
  char text[16];
  EXPECT_EQ(catalog_help_text(text, sizeof text, 0x7F40, "211"), 10);
  EXPECT_STREQ(text, "+K-7F40211");
  EXPECT_EQ(catalog_help_text(text, 5, 0x7F40, "211"), -1);
}

TEST_F(CatalogRunTest, AppCodes) {
  std::strcpy(g_kern_app_folder, "@GEOM");
  EXPECT_STREQ(catalog_app_code(), "X51");
  std::strcpy(g_kern_app_folder, "@PYTHON");
  EXPECT_STREQ(catalog_app_code(), "X50");
  EXPECT_EQ(catalog_category_mask(MSG_SELECT_CATEGORY, 4), 0x10000u);
  EXPECT_EQ(catalog_category_mask(MSG_STATISTICS, 7), 0x8000u);
  EXPECT_EQ(catalog_category_mask(MSG_CALCULATION, 10), 0u);
}

TEST_F(CatalogRunTest, KeyReaderHandsTheTokenOnAsACharacter) {
  queue({KEY_CATALOG, 'A', 'X', KEY_EXE});
  uint32_t code = 0;
  EXPECT_EQ(key_read(&code, 0, nullptr), 1u);
  EXPECT_EQ(code, 0xF7D2u);
}
}  // namespace

// Character Select driven by queued keys.
#include "tests/catalog/catalog_fixture.h"

namespace {
using CharSelectTest = CatalogTest;
constexpr uint32_t kF1 = KEY_F1, kF3 = KEY_F1 + 2, kF5 = KEY_F1 + 4;

struct Case {
  uint32_t mode;
  std::initializer_list<CatalogTest::Key> keys;
  uint32_t expected;
};

TEST_F(CharSelectTest, KeysAndPages) {
  const Case cases[] = {
      {0, {kF5, KEY_LEFT, KEY_EXE}, 0xE77A},                  // LEFT from the first wraps to the last
      {0, {kF5, KEY_LEFT, KEY_RIGHT, KEY_EXE}, 0xE741},       // RIGHT from the last wraps to the first
      {0, {kF5, KEY_UP, KEY_EXE}, 0xE77A},                    // UP from the top row: the last character
      {0, {kF5, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_EXE}, 0xE741},  // DOWN from the last row: the first
      // 33 = row 1, column 14; DOWN into the shorter last row stops at 51.
      {0, {kF5, KEY_LEFT, KEY_UP, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_DOWN, KEY_EXE}, 0xE77A},
      {0, {kF3, KEY_RIGHT, KEY_EXE}, 0xE541},
      {0, {kF1, KEY_EXE}, 0x2B},
      {0, {KEY_EXIT}, 0},
      {0, {KEY_AC}, 0},
      {2, {KEY_EXE}, 0x21},
      {2, {kF3, KEY_LEFT, KEY_EXE}, 0x7E},  // no pages in mode 2
  };
  for (const Case& c : cases) {
    queue(c.keys);
    EXPECT_EQ(catalog_char_select(c.mode), c.expected) << "mode " << c.mode;
    EXPECT_EQ(key_queue_count(), 0u);
  }
}

TEST_F(CharSelectTest, PageStaysSelectedAndStateComesBack) {
  queue({kF3, KEY_EXIT});
  catalog_char_select(0);
  EXPECT_EQ(g_char_select_page, 3);
  g_setup_record[SETUP_SHIFT_STATE] = 4;
  g_fkey_family_disable = 0x02;
  queue({KEY_EXE});
  EXPECT_EQ(catalog_char_select(0), 0xE540u);  // page 3 again, its first character
  EXPECT_EQ(setup_shift_state(), 4);
  EXPECT_EQ(g_fkey_family_disable, 0x02);
}

TEST_F(CharSelectTest, PageSizes) {
  const int sizes[] = {94, 120, 110, 110, 112, 52};
  for (int p = 0; p <= 5; ++p) EXPECT_EQ(catalog_char_page(p).count, sizes[p]) << p;
  EXPECT_EQ(catalog_char_page(6).count, 0);
}
}  // namespace

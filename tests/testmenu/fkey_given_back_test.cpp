// The function keys of the screen the test menu opens over come back on
// every road out of it, also from the screens that reset the function-key
// system and from a menu nested inside one of them.
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "tests/testmenu/testmenu_fixture.h"

namespace {
// The keys of a road, then EXIT at every further wait: the screens and
// menus are left however many waits they make. A wait that finds a code
// queued (Character Select asks the screen under it to redraw) takes that.
void feed_then_exit() {
  if (key_queue_count() > 0) return;
  if (testmenu::g_keys.empty()) testmenu::g_keys.push_back("EXIT");
  testmenu::feed_key();
}

// Everything behind the bar and the keys: each menu's record and its
// entries, the family kinds, the disable word, the lock and the stacks.
struct FkeyPicture {
  std::vector<const FkeyMenu*> records;
  std::vector<FkeyMenu> entries;
  int16_t kinds[FAM_COUNT];
  uint16_t families_off, lock;
  FkeyBarRecord bar;

  static FkeyPicture take() {
    FkeyPicture p;
    for (int32_t id = 0; id < FKEY_ID_COUNT; ++id) {
      const FkeyMenu* r = fkey_menu_record(id);
      p.records.push_back(r);
      p.entries.push_back(r ? *r : FkeyMenu{});
    }
    fkey_get_contexts(p.kinds);
    p.families_off = g_fkey_family_disable;
    p.lock = fkey_lock_get();
    fkey_bar_save(&p.bar);
    return p;
  }
  // The first difference, or an empty text.
  std::string differs(const FkeyPicture& o) const {
    for (int32_t id = 0; id < FKEY_ID_COUNT; ++id) {
      if (records[id] != o.records[id]) return "the record of menu " + std::to_string(id);
      if (std::memcmp(&entries[id], &o.entries[id], sizeof(FkeyMenu)))
        return "the entries of menu " + std::to_string(id);
    }
    if (std::memcmp(kinds, o.kinds, sizeof kinds)) return "the family kinds";
    if (families_off != o.families_off) return "the family-disable word";
    if (lock != o.lock) return "the lock mask";
    // The labels the key reader publishes at each wait are left out.
    if (bar.depth != o.bar.depth || std::memcmp(bar.levels, o.bar.levels, sizeof bar.levels)) return "the levels";
    if (std::memcmp(bar.shown, o.bar.shown, sizeof bar.shown)) return "the shown stack";
    if (bar.hidden != o.bar.hidden) return "the bar's hidden flag";
    return "";
  }
};

// An application with two levels and a sub-menu over them, its own menus
// and the families of a calculation screen.
const FkeyMenu kBase = {{{10, FKEY_CHAR, 'B'}, {}, {}, {}, {}, {}}};
const FkeyMenu kSecond = {{{11, FKEY_CHAR, 'C'}, {}, {}, {}, {}, {}}};
const FkeyMenu kSub = {{{12, FKEY_CHAR, 'Q'}, {13, FKEY_CTRL, 30004}, {}, {}, {}, {}}};

void open_application() {
  fkey_set_menu(0, &kBase);
  fkey_set_menu(1, &kSecond);
  fkey_set_menu(5, &kSub);
  const int16_t kinds[FAM_COUNT] = {0, 1, 3, 1, 1, 1};
  fkey_set_contexts(kinds);
  g_fkey_family_disable = FKEY_OFF_PRGM | FKEY_OFF_CATALOG;
  fkey_open_level(0);
  fkey_open_level(1);
  fkey_push_menu(5);
  fkey_draw_bar();
}
}  // namespace

TEST_F(TestMenuRun, EveryRoadOutGivesBackTheFunctionKeys) {
  struct Road {
    const char* what;
    std::deque<std::string> keys;
  } roads[] = {
      {"the menu alone", {"TEST"}},
      {"Mini Chara Code", {"TEST", "2", "2"}},
      {"MiniMini Chara", {"TEST", "2", "3"}},
      {"Font Comparison", {"TEST", "2", "7"}},
      {"Font Comparison's own F6 and QUIT", {"TEST", "2", "7", "F6", "EXIT", "SHIFT", "EXIT"}},
      {"GB Code", {"TEST", "2", "8"}},
      {"GB Code left by AC", {"TEST", "2", "8", "AC"}},
      {"SJIS Code", {"TEST", "2", "9"}},
      {"a menu nested in GB Code over Font Comparison", {"TEST", "2", "8", "TEST", "2", "7"}},
      {"the English last-message run", {"TEST", "2", "4", "5", "1"}},
      {"the Russian last-message run", {"TEST", "2", "4", "5", "7"}},
  };
  key_set_wait_hooks(feed_then_exit, nullptr);
  for (const Road& r : roads) {
    fkey_reset_all();
    open_application();
    const FkeyPicture before = FkeyPicture::take();
    key_flush();
    testmenu::g_keys = r.keys;
    uint32_t code = 0;
    EXPECT_EQ(key_read(&code, 0, nullptr), 0u) << r.what;
    EXPECT_EQ(code, uint32_t{KEY_TEST}) << r.what << ": the application receives the test code";
    EXPECT_EQ(FkeyPicture::take().differs(before), "") << r.what;
    EXPECT_TRUE(testmenu::g_keys.empty()) << r.what;
    // Its keys act: F1 of the sub-menu, then EXIT back to the second level.
    testmenu::g_keys = {"F1", "EXIT", "F1"};
    EXPECT_NE(key_read(&code, 0, nullptr), 0u) << r.what;
    EXPECT_EQ(code, uint32_t{'Q'}) << r.what;
    key_read(&code, 0, nullptr);
    EXPECT_NE(key_read(&code, 0, nullptr), 0u) << r.what;
    EXPECT_EQ(code, uint32_t{'C'}) << r.what << ": the level under the sub-menu";
  }
}

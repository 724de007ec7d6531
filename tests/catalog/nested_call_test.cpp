// Character Select and the CATALOG opened again while a call waits for a key
// (the test menu reaches Character Select from Font Comparison, from any key
// wait): the waiting call keeps its page, its bar and the screen it covers,
// and the application gets back its menus, shift state, status and work area.
#include <cstring>
#include <deque>
#include <vector>

#include "firmware/catalog/catalog_screen.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "registry/label_ids.h"
#include "tests/catalog/catalog_fixture.h"

namespace {
constexpr uint32_t kF3 = KEY_F1 + 2, kF5 = KEY_F1 + 4;
constexpr uint32_t kTest = KEY_TEST;
constexpr int kBarRows = 24;

enum class Screen { CharSelect, Catalog };

uint32_t run(Screen screen) { return screen == Screen::CharSelect ? catalog_char_select(0) : catalog_run(0); }

// What the test-mode hook runs on each TEST key, and what it saw.
Screen g_inner = Screen::CharSelect;
int g_inner_calls = 0;
int g_bar_changed = 0;

void inner_call() {
  ++g_inner_calls;
  const FkeyMenu* record = fkey_menu_record(kCatalogMenuId);
  FkeyMenu before = record ? *record : FkeyMenu{};
  run(g_inner);
  record = fkey_menu_record(kCatalogMenuId);
  if (!record || std::memcmp(record, &before, sizeof before) != 0) ++g_bar_changed;
}

class NestedCallTest : public CatalogTest {
 protected:
  void SetUp() override {
    CatalogTest::SetUp();
    g_key_hooks.test_mode_run = inner_call;
    g_inner_calls = g_bar_changed = 0;
    g_char_select_page = 1;
    // The application under the screens: its own menus, a lower-case ALPHA
    // lock, a family switched off, a status word and a drawn work area.
    app_menus_[0].entry[0] = {LABEL_CHAR, FKEY_CTRL, 11};
    app_menus_[1].entry[3] = {LABEL_CHAR, FKEY_CTRL, 12};
    fkey_set_menu(0, &app_menus_[0]);
    fkey_set_menu(1, &app_menus_[1]);
    setup_set_shift_state(SHIFT_ALPHA_LOWER_LOCK);
    g_fkey_family_disable = 0x02;
    uint8_t c1 = 3, c2 = 5;
    disp_status_state(3, SBAR_BATTERY | SBAR_TITLE, &c1, &c2);
    for (size_t i = 0; i < kVideoMemorySize; ++i) g_video_memory[i] = static_cast<uint8_t>(i * 7);
    std::memcpy(screen_.data(), g_video_memory, kVideoMemorySize);
  }
  void TearDown() override {
    g_key_hooks = {};
    g_char_select_page = 1;
    CatalogTest::TearDown();
  }

  void expect_application_back(const char* name) {
    EXPECT_EQ(fkey_menu_record(0), &app_menus_[0]) << name;
    EXPECT_EQ(fkey_menu_record(1), &app_menus_[1]) << name;
    EXPECT_EQ(app_menus_[0].entry[0].value, 11u) << name;
    EXPECT_EQ(setup_shift_state(), SHIFT_ALPHA_LOWER_LOCK) << name;
    EXPECT_EQ(g_fkey_family_disable, 0x02) << name;
    uint8_t c1 = 0, c2 = 0;
    EXPECT_EQ(disp_status_state(2, 0, &c1, &c2), static_cast<uint32_t>(SBAR_BATTERY | SBAR_TITLE)) << name;
    // The work area above the bar (which is drawn again on leaving).
    const size_t top = static_cast<size_t>(kWorkTop) * kScreenWidth * 2;
    const size_t bytes = size_t{kScreenWidth} * (kWorkHeight - kBarRows) * 2;
    EXPECT_EQ(std::memcmp(g_video_memory + top, screen_.data() + top, bytes), 0) << name << ": the work area";
  }

  FkeyMenu app_menus_[2] = {};
  std::vector<uint8_t> screen_ = std::vector<uint8_t>(kVideoMemorySize);
};

struct Case {
  const char* name;
  Screen outer, inner;
  std::vector<CatalogTest::Key> keys;  // the outer's, with the inner's after each TEST
  uint32_t expected;                   // what the outer call gives back
  int inner_calls;
};

TEST_F(NestedCallTest, AnInnerCallLeavesTheWaitingOneAndTheApplicationWhole) {
  const Case cases[] = {
      // Page 3 chosen, then an inner call on its own page 5: EXE takes page
      // 3's first character and the bar stays the outer's.
      {"EXIT inside", Screen::CharSelect, Screen::CharSelect, {kF3, kTest, kF5, KEY_EXIT, KEY_EXE}, 0xE540, 1},
      {"EXE inside", Screen::CharSelect, Screen::CharSelect, {kF3, KEY_RIGHT, kTest, KEY_EXE, KEY_EXE}, 0xE541, 1},
      {"AC inside", Screen::CharSelect, Screen::CharSelect, {kF3, kTest, KEY_AC, KEY_EXIT}, 0, 1},
      {"twice",
       Screen::CharSelect,
       Screen::CharSelect,
       {kF3, kTest, kF5, KEY_EXE, kTest, KEY_EXIT, KEY_EXE},
       0xE540,
       2},
      {"a third level",
       Screen::CharSelect,
       Screen::CharSelect,
       {kF3, kTest, kF5, kTest, KEY_EXIT, KEY_EXIT, KEY_EXE},
       0xE540,
       2},
      {"inside the CATALOG", Screen::Catalog, Screen::CharSelect, {kTest, kF5, KEY_EXE, KEY_EXIT}, 0, 1},
      {"CATALOG inside", Screen::CharSelect, Screen::Catalog, {kF3, kTest, KEY_EXIT, KEY_EXE}, 0xE540, 1},
  };
  for (const Case& c : cases) {
    g_inner = c.inner;
    g_inner_calls = g_bar_changed = 0;
    for (const CatalogTest::Key& k : c.keys) key_push_code(static_cast<uint16_t>(k.code), k.is_char() ? 1 : 2);
    EXPECT_EQ(run(c.outer), c.expected) << c.name;
    EXPECT_EQ(key_queue_count(), 0u) << c.name;
    EXPECT_EQ(g_inner_calls, c.inner_calls) << c.name;
    EXPECT_EQ(g_bar_changed, 0) << c.name << ": the waiting call's bar";
    expect_application_back(c.name);
    key_flush();
  }
}
}  // namespace

namespace {
// A list waiting for a key with a CATALOG list of another mask or search
// opened inside it: the waiting list keeps its records, its cursor and its
// search text. Keys come one at a time at each wait (AC once they run out);
// each TEST runs the next step: the inner CATALOG, or a shot of the screen
// the waiting list drew.
enum class Step { Inner, Shot };
std::deque<CatalogTest::Key> g_feed;
std::deque<Step> g_steps;
std::vector<uint8_t> g_shot;

void feed_key() {
  if (key_queue_count() > 0) return;
  const CatalogTest::Key k = g_feed.empty() ? CatalogTest::Key(uint32_t{KEY_AC}) : g_feed.front();
  if (!g_feed.empty()) g_feed.pop_front();
  key_push_code(static_cast<uint16_t>(k.code), k.is_char() ? 1 : 2);
}

void next_step() {
  const Step step = g_steps.front();
  g_steps.pop_front();
  if (step == Step::Shot) {
    g_shot.assign(g_video_memory, g_video_memory + kVideoMemorySize);
  } else {
    catalog_run(0);
  }
}

class NestedListTest : public CatalogTest {
 protected:
  void SetUp() override {
    CatalogTest::SetUp();
    g_key_hooks.test_mode_run = next_step;
    key_set_wait_hooks(feed_key, nullptr);
  }
  void TearDown() override {
    key_set_wait_hooks(nullptr, nullptr);
    g_key_hooks = {};
    CatalogTest::TearDown();
  }
  using Keys = std::vector<Key>;
  // The outer CATALOG on `before`, then TEST with the inner's keys, then TEST
  // for a shot when `shot`, then `after`: the command it takes.
  static uint32_t road(const Keys& before, const Keys* inner, bool shot, const Keys& after) {
    g_catalog_position = {};
    catalog_history(CATHIST_CLEAR, nullptr, 0);
    g_feed.assign(before.begin(), before.end());
    g_steps.clear();
    g_shot.clear();
    if (inner) {
      g_steps.push_back(Step::Inner);
      g_feed.push_back(kTest);
      g_feed.insert(g_feed.end(), inner->begin(), inner->end());
    }
    if (shot) {
      g_steps.push_back(Step::Shot);
      g_feed.push_back(kTest);
    }
    g_feed.insert(g_feed.end(), after.begin(), after.end());
    const uint32_t token = catalog_run(0);
    EXPECT_TRUE(g_feed.empty());
    EXPECT_TRUE(g_steps.empty());
    key_flush();
    return token;
  }
};

TEST_F(NestedListTest, AnInnerListOfAnotherMaskOrSearchLeavesTheWaitingListWhole) {
  constexpr uint32_t kF6 = KEY_F6;
  struct Named {
    const char* name;
    std::vector<CatalogTest::Key> keys;
  };
  const Named outers[] = {
      {"alphabetical at its 4th record", {KEY_DOWN, KEY_DOWN, KEY_DOWN}},
      {"searched for BC", {'B', 'C'}},
      {"Graph", {kF6, '4'}},
      {"Matrix/Vector", {kF6, '2', '1'}},
  };
  const Named inners[] = {
      {"alphabetical", {KEY_AC}},
      {"Graph", {kF6, '4', KEY_AC}},
      {"Color", {kF6, KEY_UP, KEY_EXE, KEY_AC}},
      {"searched for DE", {'D', 'E', KEY_AC}},
      {"Dynamic Graph, a command taken", {kF6, '8', KEY_EXE}},
      {"History", {kF5, KEY_EXIT, KEY_AC}},
  };
  const std::vector<CatalogTest::Key> afters[] = {
      {KEY_EXE}, {KEY_UP, KEY_EXE}, {KEY_DOWN, KEY_EXE}, {KEY_SHIFT_DOWN, KEY_EXE}};
  for (const Named& o : outers) {
    // The reference: the list's shot and its choices with nothing inside.
    road(o.keys, nullptr, true, {KEY_AC});
    const std::vector<uint8_t> reference = g_shot;
    ASSERT_FALSE(reference.empty()) << o.name;
    std::vector<uint32_t> taken;
    for (const auto& after : afters) taken.push_back(road(o.keys, nullptr, false, after));
    for (const Named& in : inners) {
      road(o.keys, &in.keys, true, {KEY_AC});
      EXPECT_TRUE(g_shot == reference) << o.name << " / " << in.name << ": the screen";
      for (size_t a = 0; a < std::size(afters); ++a)
        EXPECT_EQ(road(o.keys, &in.keys, false, afters[a]), taken[a]) << o.name << " / " << in.name << " / " << a;
    }
  }
}
}  // namespace

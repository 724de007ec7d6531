// The dialog opened again while a call waits for a key (the test menu's
// storage checks choose a file over the Python script list): the waiting
// call keeps its mode, folder, list, menus and status title, and gives the
// application back what it found.
#include <cstring>
#include <string>
#include <vector>

#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/video_state.h"
#include "registry/key_codes.h"
#include "tests/browser/browser_fixture.h"

namespace {
constexpr uint16_t DOWN = KEY_DOWN, EXIT = KEY_EXIT, QUIT = KEY_QUIT, EXE = KEY_EXE, AC = KEY_AC;
constexpr uint16_t TEST = KEY_TEST;
constexpr int kScriptList = 12, kEveryFile = 7;

// What a waiting call shows: compared before and after an inner call.
struct Shown {
  int mode = 0, level = 0, count = 0, cursor = 0, top = 0;
  std::string path, title;
  std::vector<std::string> names;
  FkeyMenu menus[2] = {};
  bool operator==(const Shown& o) const {
    return mode == o.mode && level == o.level && count == o.count && cursor == o.cursor && top == o.top &&
           path == o.path && title == o.title && names == o.names && std::memcmp(menus, o.menus, sizeof menus) == 0;
  }
};

std::string text(const StorageUnit* p) {
  std::string s;
  for (int i = 0; p[i] && p[i] != 0xFFFF; ++i) s += static_cast<char>(p[i]);
  return s;
}

Shown shown() {
  Shown s;
  s.mode = g_browse.mode;
  s.level = g_browse.level;
  s.count = g_browse.list.count;
  s.cursor = g_browse.list.cursor;
  s.top = g_browse.top;
  s.path = text(g_browse.path);
  char title[kStatusTitleMax + 1] = {};
  uint32_t words[3] = {};
  sbar_get_title(title, words);
  s.title = title;
  for (int i = 0; i < g_browse.list.count && g_browse.list.entries; ++i)
    s.names.emplace_back(g_browse.list.entries[i].full_name);
  for (int m = 0; m < 2; ++m)
    if (const FkeyMenu* r = fkey_menu_record(m)) s.menus[m] = *r;
  return s;
}

// The test-mode hook: one inner call of the storage checks' chooser per TEST.
int g_inner_calls = 0;
int g_outer_changed = 0;
std::string g_inner_chosen;

void inner_chooser() {
  ++g_inner_calls;
  const Shown before = shown();
  std::vector<StorageUnit> path(kStoragePathLimit, 0);
  if (browse_select_file(nullptr, path.data(), kEveryFile, 0, 0) == EXE) g_inner_chosen = text(path.data());
  if (!(shown() == before)) ++g_outer_changed;
}

class NestedDialog : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    put("a.py", 9);
    put("b.txt", 6);
    put("sub/c.py", 9);
    g_key_hooks.test_mode_run = inner_chooser;
    g_inner_calls = g_outer_changed = 0;
  }
  void TearDown() override {
    g_key_hooks = {};
    BrowserTest::TearDown();
  }
};

TEST_F(NestedDialog, AnInnerCallLeavesTheWaitingOneWhole) {
  struct Case {
    const char* name;
    std::vector<uint16_t> inner;  // the inner call's keys, a third level's after its TEST
    const char* inner_chosen;
    int inner_calls;
  };
  const Case cases[] = {
      {"EXIT at once", {EXIT}, "", 1},
      {"after moving", {DOWN, DOWN, EXIT}, "", 1},
      {"in a sub-folder", {EXE, EXIT, EXIT}, "", 1},
      {"QUIT from a sub-folder", {EXE, QUIT, QUIT}, "", 1},
      {"AC", {AC, EXIT}, "", 1},
      {"a chosen file", {DOWN, EXE}, "\\\\fls0\\a.py", 1},
      {"a third level", {EXE, TEST, DOWN, EXIT, EXIT, EXIT}, "", 2},
  };
  static const FkeyMenu kApp = {{{0, FKEY_CTRL, 77}}};
  for (const Case& c : cases) {
    g_inner_calls = g_outer_changed = 0;
    g_inner_chosen.clear();
    fkey_reset_all();
    fkey_set_menu(0, &kApp);
    fkey_open_level(0);
    const uint16_t families = g_fkey_family_disable;
    // The script list in sub, the chooser over it, then RUN on c.py (the
    // EXITs behind it end a wrecked list instead of leaving it waiting).
    queue({EXE, TEST});
    for (uint16_t k : c.inner) queue({k});
    queue({KEY_F1, EXIT, EXIT, EXIT});
    EXPECT_EQ(run(kScriptList, 0, 0), static_cast<uint32_t>(BROWSE_RUN)) << c.name;
    EXPECT_EQ(chosen(), "\\\\fls0\\sub\\c.py") << c.name;
    EXPECT_EQ(g_inner_calls, c.inner_calls) << c.name;
    EXPECT_EQ(g_outer_changed, 0) << c.name << ": the waiting call";
    EXPECT_EQ(g_inner_chosen, c.inner_chosen) << c.name;
    EXPECT_EQ(fkey_menu_record(0), &kApp) << c.name;
    EXPECT_EQ(g_fkey_family_disable, families) << c.name;
    EXPECT_EQ(key_queue_count(), 3u) << c.name;
    key_flush();
  }
}
// A name being typed for a new script keeps its text when the chooser over
// it searches.
TEST_F(NestedDialog, ANameBeingTypedKeepsItsText) {
  queue({KEY_F1 + 2});
  queue_char('A');
  queue_char('B');
  queue({TEST, KEY_F1 + 3});
  queue_char('X');
  queue({EXIT, EXIT, EXE});
  EXPECT_EQ(run(kScriptList, 0, 0), static_cast<uint32_t>(BROWSE_NEW));
  EXPECT_EQ(chosen(), "\\\\fls0\\AB");
  EXPECT_EQ(g_inner_calls, 1);
  EXPECT_EQ(key_queue_count(), 0u);
}
}  // namespace

namespace {
// The script list's search waiting for a key while the chooser over it
// searches too: the waiting search keeps its own function keys (F5 A<>a),
// its key state and its text.
void post_key(int32_t column, int32_t row) { key_post_matrix(column, row, 0, 0); }
constexpr int32_t kLogColumn = 6, kSinColumn = 4, kTanColumn = 2, kLetterRow = 7;  // B, D, F under ALPHA

TEST_F(NestedDialog, ASearchInsideAWaitingSearchLeavesItsKeysAndText) {
  struct Case {
    const char* name;
    bool in_sub, inner_letter, inner;
  } cases[] = {
      {"root, nothing inside", false, false, false},
      {"root", false, false, true},
      {"root, a letter typed inside", false, true, true},
      {"sub, nothing inside", true, false, false},
      {"sub", true, false, true},
      {"sub, a letter typed inside", true, true, true},
  };
  for (const Case& c : cases) {
    sink_.clear();
    g_inner_calls = 0;
    if (c.in_sub) queue({EXE});
    queue({KEY_F1 + 5});  // SEARCH
    post_key(kLogColumn, kLetterRow);
    if (c.inner) {
      queue({TEST, KEY_F1 + 3});  // the chooser, its SEARCH
      if (c.inner_letter) post_key(kSinColumn, kLetterRow);
      queue({EXIT, EXIT});
    }
    queue({KEY_F1 + 4});  // A<>a
    post_key(kTanColumn, kLetterRow);
    queue({EXIT, EXIT, EXIT, EXIT});
    EXPECT_EQ(run(kScriptList, 0, 0), static_cast<uint32_t>(KEY_EXIT)) << c.name;
    EXPECT_EQ(g_inner_calls, c.inner ? 1 : 0) << c.name;
    // The line draws a character at a time.
    EXPECT_TRUE(sink_.saw("B")) << c.name;
    EXPECT_TRUE(sink_.saw("f")) << c.name << ": the letter after A<>a";
    EXPECT_FALSE(sink_.saw("F")) << c.name;
    key_flush();
  }
}
}  // namespace

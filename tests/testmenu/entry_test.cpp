// The test menu's gate, the roads into the menu, nesting and its stack
// rule, and what the menu gives back when it is left.
#include <algorithm>
#include <vector>

#include "firmware/catalog/catalog.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/video_codes.h"
#include "firmware/screen/video_memory.h"
#include "tests/testmenu/testmenu_fixture.h"

namespace {
constexpr char kTitle[] = "----- TEST MODE -----";

void set_gate(const char* text, uint8_t flags) {
  graph_func_set_text(reinterpret_cast<const uint8_t*>(text), 13);
  graph_func_change_flags(13, 0, 0xFF);
  if (flags) graph_func_change_flags(13, 1, flags);
}

// Keys one at a time through the key reader until the queue of names is used up.
uint32_t read_keys(int n) {
  uint32_t code = 0;
  for (int i = 0; i < n; ++i) key_read(&code, 0, nullptr);
  return code;
}
}  // namespace

TEST_F(TestMenuRun, GateOpensOnlyForTheExactTextWithFlag80) {
  struct Case {
    const char* text;
    uint8_t flags;
    uint32_t open;
  } cases[] = {
      {"QUERNDOL", 0x80, 1},  {"QUERNDOL", 0xFF, 1}, {"QUERNDOL", 0x00, 0}, {"QUERNDOL", 0x7F, 0},
      {"QUERNDOLA", 0x80, 0}, {"QUERNDO", 0x80, 0},  {"querndol", 0x80, 0},
  };
  for (const Case& c : cases) {
    set_gate(c.text, c.flags);
    EXPECT_EQ(test_mode_gate(), c.open) << c.text << " flags " << int(c.flags);
  }
  graph_func_delete(13);
  EXPECT_EQ(test_mode_gate(), 0u) << "a missing function";
}

TEST_F(TestMenuRun, AlphaLockExeOpensTheMenuThroughTheGate) {
  set_gate("QUERNDOL", 0x80);
  testmenu::g_keys = {"SHIFT", "ALPHA", "EXE", "EXIT"};
  EXPECT_EQ(read_keys(3), uint32_t{KEY_TEST}) << "the application receives the test code";
  EXPECT_EQ(count(kTitle), 1);
  EXPECT_TRUE(saw("[5]:Stack/Heap Remain"));
  EXPECT_EQ(setup_shift_state(), SHIFT_NONE) << "the alpha lock is dropped";
}

TEST_F(TestMenuRun, ClosedGateLeavesTheKeyAndDropsTheLock) {
  set_gate("QUERNDOL", 0x00);
  testmenu::g_keys = {"SHIFT", "ALPHA", "EXE"};
  EXPECT_NE(read_keys(3), uint32_t{KEY_TEST});
  EXPECT_EQ(count(kTitle), 0);
  EXPECT_EQ(setup_shift_state(), SHIFT_NONE);
}

TEST_F(TestMenuRun, ExaminationModeShowsItsPopupInstead) {
  static int guards = 0;
  guards = 0;
  g_key_hooks.popup_stack_guard = [](uint32_t) { ++guards; };
  host_exam_state = EXAM_ON;
  testmenu::g_keys = {"TEST"};
  EXPECT_EQ(read_keys(1), uint32_t{KEY_TEST});
  EXPECT_EQ(guards, 1);
  EXPECT_EQ(count(kTitle), 0);
}

TEST_F(TestMenuRun, EntriesWithoutActionAndNestedMenus) {
  // '3' and '6' only redraw; TEST inside the menu opens a second one over it.
  testmenu::g_keys = {"TEST", "3", "6", "TEST", "EXIT", "EXIT"};
  EXPECT_EQ(read_keys(1), uint32_t{KEY_TEST});
  EXPECT_EQ(count(kTitle), 5) << "open, '3', '6', the nested menu, back in the first";
  EXPECT_TRUE(testmenu::g_keys.empty());
}

TEST_F(TestMenuRun, TooLittleStackOpensNoFurtherMenu) {
  static int calls = 0;
  calls = 0;
  // Room for the first menu only.
  g_testmenu_stack_free = [] { return ++calls == 1 ? int32_t{kTestMenuStackNeed} : int32_t{kTestMenuStackNeed - 1}; };
  testmenu::g_keys = {"TEST", "TEST", "EXIT"};
  EXPECT_EQ(read_keys(1), uint32_t{KEY_TEST});
  EXPECT_EQ(count(kTitle), 2) << "the second test code only redraws the first menu";
  EXPECT_TRUE(testmenu::g_keys.empty());
}

TEST_F(TestMenuRun, LeavingPutsBackTheWorkAreaAsColourCodes) {
  // A colour of every code, and one that the codes cannot hold exactly.
  for (int x = 0; x < kScreenWidth; ++x)
    for (int y = 0; y < kWorkHeight; ++y)
      video_write(x, y + kWorkTop, x < 320 ? palette_colour(x / 40) : static_cast<uint16_t>(0x8410));
  uint8_t before[kScreenNibbleBytes], after[kScreenNibbleBytes];
  disp_save_screen_nibbles(before);
  testmenu::g_keys = {"TEST", "EXIT"};
  read_keys(1);
  disp_save_screen_nibbles(after);
  EXPECT_EQ(0, std::memcmp(before, after, sizeof before));
}

TEST_F(TestMenuRun, LeavingPutsBackTextAndGraphicCursors) {
  struct Case {
    uint32_t pixel_mode;
    int32_t column, row;
    uint32_t on;
    int32_t want_column, want_row;
  } cases[] = {
      {0, 5, 3, 1, 5, 3},    // a text cursor that was on
      {0, 20, 7, 0, 20, 7},  // off stays off
      {1, 100, 50, 1, 100, 50},
      {1, 500, 300, 1, 383, 191},  // a graphic cursor comes back inside the work area
  };
  for (const Case& c : cases) {
    g_cursor.pixel_mode = c.pixel_mode;
    g_cursor.column = c.column;
    g_cursor.row = c.row;
    g_cursor.kind = 8;
    g_cursor.on = c.on;
    testmenu::g_keys = {"TEST", "EXIT"};
    read_keys(1);
    EXPECT_EQ(g_cursor.column.load(), c.want_column) << c.column;
    EXPECT_EQ(g_cursor.row.load(), c.want_row) << c.row;
    EXPECT_EQ(g_cursor.on.load(), c.on) << c.column;
    EXPECT_EQ(g_cursor.pixel_mode.load(), c.pixel_mode);
  }
}

TEST_F(TestMenuRun, LeavingPutsBackTheStatusBar) {
  // The font tests clear the whole screen and switch the bar; the stack
  // screen clears it too. A bar that is on comes back from its state; a
  // screen with the bar off (the main menu's band) gets its rows back.
  struct Case {
    const char* what;
    std::deque<std::string> keys;
    uint32_t enable;
  } cases[] = {
      {"the font tests over a bar", {"TEST", "2", "EXIT", "EXIT"}, 1},
      {"the stack screen over a bar", {"TEST", "5", "EXIT", "EXIT"}, 1},
      {"the font tests over a screen's own top rows", {"TEST", "2", "EXIT", "EXIT"}, 0},
  };
  constexpr size_t kBarBytes = size_t{kWorkTop} * kScreenWidth * 2;
  for (const Case& c : cases) {
    uint8_t blue = 1, white = 7;
    kglue_status_state(3, SBAR_BATTERY | SBAR_ANGLE | SBAR_TITLE, &blue, &white);
    uint32_t words[3] = {1, 0, 0x700};
    kglue_status_title(2, "Bar", words);
    g_sbar_enable = 1;
    sbar_redraw();
    if (!c.enable) {
      g_sbar_enable = 0;
      for (size_t i = 0; i < kBarBytes; ++i) g_video_memory[i] = static_cast<uint8_t>(i * 7);
    }
    const std::vector<uint8_t> before(g_video_memory, g_video_memory + kBarBytes);
    testmenu::g_keys = c.keys;
    read_keys(1);
    EXPECT_EQ(g_sbar_enable, c.enable) << c.what;
    EXPECT_TRUE(std::equal(before.begin(), before.end(), g_video_memory)) << c.what << ": the rows as they were";
    uint8_t c1 = 0, c2 = 0;
    EXPECT_EQ(kglue_status_state(2, 0, &c1, &c2), uint32_t{SBAR_BATTERY | SBAR_ANGLE | SBAR_TITLE}) << c.what;
    EXPECT_EQ(c1, blue) << c.what;
    EXPECT_STREQ(kglue_status_title(3, nullptr, nullptr), "Bar") << c.what;
    EXPECT_FALSE(sbar_busy_shown()) << c.what;
    // The next key wait draws the bar from that state: the same rows.
    EXPECT_EQ(g_sbar_dirty, 1u) << c.what;
    sbar_redraw();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), g_video_memory)) << c.what << ": the bar drawn again";
  }
}

namespace {
// The work area as it shows at the key wait where `keys_left` names remain
// and nothing is queued (the queue holds a code a screen put there).
std::vector<uint8_t> g_area_at[2];
size_t g_area_keys_left[2];
void feed_and_keep_area() {
  if (key_queue_count() != 0) return;
  for (int i = 0; i < 2; ++i)
    if (testmenu::g_keys.size() == g_area_keys_left[i])
      g_area_at[i].assign(g_video_memory + size_t{kWorkTop} * kScreenWidth * 2, g_video_memory + kVideoMemorySize);
  testmenu::feed_key();
}
}  // namespace

TEST_F(TestMenuRun, ACatalogOverTheMenusOnSystemCodeLeavesThemAsTheyShowed) {
  // Over system code the CATALOG keeps nothing and asks the screen below to
  // draw itself again; the menus' lines end at column 21 and the CATALOG's
  // bar reaches the columns right of them.
  struct Case {
    const char* what;
    std::deque<std::string> keys;
    size_t first_wait, after;  // names left at the menu's first wait and after the CATALOG
  } cases[] = {
      {"the test menu", {"TEST", "SHIFT", "4", "EXIT", "EXIT"}, 4, 1},
      {"the font and language menu", {"TEST", "2", "SHIFT", "4", "EXIT", "EXIT", "EXIT"}, 5, 2},
  };
  catalog_install();
  g_kern_context = 0;
  key_set_wait_hooks(feed_and_keep_area, nullptr);
  for (const Case& c : cases) {
    for (int x = 0; x < kScreenWidth; ++x)
      for (int y = kWorkTop; y < kScreenHeight; ++y) video_write(x, y, palette_colour(x % 8));
    testmenu::g_sink.clear();
    testmenu::g_keys = c.keys;
    g_area_keys_left[0] = c.first_wait;
    g_area_keys_left[1] = c.after;
    g_area_at[0].clear();
    g_area_at[1].clear();
    EXPECT_EQ(read_keys(1), uint32_t{KEY_TEST}) << c.what;
    EXPECT_EQ(count("Catalog"), 1) << c.what << ": the CATALOG opened over the menu";
    ASSERT_FALSE(g_area_at[1].empty()) << c.what;
    EXPECT_TRUE(g_area_at[0] == g_area_at[1]) << c.what << " shows as before the CATALOG";
  }
}

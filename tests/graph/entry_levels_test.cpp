// The graph commands' entries (zoom, picture memory, sketch, trace,
// integral) drop only the sub-menus of the function-key level they run on:
// the levels of the screens under the graph screen (a list editor that
// opened a statistical graph) stay, and so does the graph screen's own.
#include <functional>
#include <vector>

#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/graph/eval/graph_points.h"
#include "firmware/graph/integral/graph_integral.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/picture/pict_memory.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/graph/trace/graph_trace.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/graph/zoom/graph_zoom.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "host/core/calc_ram.h"
#include "registry/key_codes.h"
#include "tests/graph/graph_fixture.h"

namespace {
constexpr int32_t kCallerBase = 2, kScreenBase = 0, kSubMenu = 1;
constexpr uint32_t kKeyPlus = 0x89, kKeyMinus = 0x99;

class EntryLevelsTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    ASSERT_TRUE(calc_memory_create());
    std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "%s", "@STAT");
    graph_work_block_forget();
    graph_layers_forget();
    ASSERT_EQ(graph_work_block_take(), 0);
    ASSERT_EQ(vwin_reset_initial(1), 0);
    ASSERT_EQ(vwin_setup(&screen_, 1), 0);
  }
  void TearDown() override {
    fkey_levels_clear();
    fkey_shown_clear();
  }
  static std::vector<int32_t> shown() {
    int32_t ids[kFkeyShownPlaces] = {};
    const int n = fkey_shown_ids(ids);
    return {ids, ids + n};
  }
  GraphScreen screen_ = {};
};

struct EntryCase {
  const char* name;
  std::function<void(GraphScreen*)> run;
};

std::vector<EntryCase> entries() {
  auto zoom = [](uint32_t code) { return [code](GraphScreen* s) { graph_zoom_entry(s, code); }; };
  return {
      {"+", zoom(kKeyPlus)},
      {"-", zoom(kKeyMinus)},
      {"ORIGINAL", zoom(KEY_ZOOM_ORIGINAL)},
      {"PREVIOUS without a saved window", zoom(KEY_ZOOM_PREVIOUS)},
      // A half-width graph takes no picture memory: the menus go first all
      // the same.
      {"picture store",
       [](GraphScreen* s) {
         s->flags |= GSCR_HALF_WIDTH;
         gscr_pict_store_recall(KEY_PICT_STORE, s);
         s->flags &= ~GSCR_HALF_WIDTH;
       }},
      {"SKETCH Cls", [](GraphScreen* s) { graph_sketch_entry(s, KEY_SKETCH_CLS); }},
      {"TRACE without a graph",
       [](GraphScreen* s) {
         GraphCursorDesc desc = gscr_cursor_desc(s);
         gscr_trace_dispatch(s, KEY_TRACE, &desc);
       }},
      {"integral of no kind",
       [](GraphScreen* s) {
         GraphCursorDesc desc = gscr_cursor_desc(s);
         gscr_integral_entry(s, 0, &desc);
       }},
  };
}

TEST_F(EntryLevelsTest, TheCallersLevelStaysUnderTheGraphScreen) {
  for (const EntryCase& c : entries()) {
    fkey_levels_clear();
    fkey_shown_clear();
    fkey_open_level(kCallerBase);
    fkey_open_level(kScreenBase);
    fkey_push_menu(kSubMenu);
    c.run(&screen_);
    EXPECT_EQ(shown(), (std::vector<int32_t>{kFkeyMarker, kCallerBase, kFkeyMarker, kScreenBase})) << c.name;
    EXPECT_EQ(fkey_depth(), 2) << c.name;
    // Closing the graph screen's level gives the caller its own bar back.
    fkey_close_level();
    EXPECT_EQ(shown(), (std::vector<int32_t>{kFkeyMarker, kCallerBase})) << c.name;
    EXPECT_EQ(fkey_level_base(), kCallerBase) << c.name;
  }
}

TEST_F(EntryLevelsTest, AScreenOnTheFirstLevelEndsAtItsBase) {
  for (const EntryCase& c : entries()) {
    fkey_levels_clear();
    fkey_shown_clear();
    fkey_open_level(kScreenBase);
    fkey_push_menu(kSubMenu);
    c.run(&screen_);
    EXPECT_EQ(fkey_current_menu(), kScreenBase) << c.name;
    EXPECT_EQ(fkey_depth(), 1) << c.name;
  }
}
}  // namespace

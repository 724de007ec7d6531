// The keys the graph loops share, dispatched without a setting screen:
// which keys are shared at all for a loop, what ends it, and when the
// loop's own redraw and FORMAT action run.
#include <gtest/gtest.h>

#include <cstdio>

#include "firmware/graph/loopkeys/graph_loop_keys.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"

namespace {
struct Calls {
  int redraws = 0, formats = 0;
};
void count_redraw(void* c) { ++static_cast<Calls*>(c)->redraws; }
void count_format(void* c) { ++static_cast<Calls*>(c)->formats; }

TEST(GraphLoopKeys, SharedKeysByLoopAndApplication) {
  struct Case {
    const char* app;
    uint32_t key;
    bool has_format, store_recall;
    uint8_t screens;  // bits 2-3 of the arrangement
    GraphLoopKey want;
    int result, redraws, formats;
  };
  const int kNone = -1;
  const Case cases[] = {
      {"@GRAPH", 30101, true, true, 0, GraphLoopKey::kGoOn, kNone, 0, 1},          // FORMAT: the loop's action
      {"@GRAPH", 30101, false, false, 0, GraphLoopKey::kNotShared, kNone, 0, 0},   // a loop without FORMAT
      {"@PICTPLT", 30030, true, true, 0, GraphLoopKey::kResult, 30030, 0, 0},      // V-WIN under the picture plot
      {"@PICTPLT", 30037, true, true, 0, GraphLoopKey::kResult, 30037, 0, 0},      // SET UP alike
      {"@GRAPH", 30036, true, true, 0, GraphLoopKey::kResult, GLOOP_PASTE, 0, 0},  // PASTE on the full screen
      {"@GRAPH", 30036, true, true, 1, GraphLoopKey::kGoOn, kNone, 0, 0},          // split: ignored, no redraw
      {"@DYNA", 30036, true, true, 0, GraphLoopKey::kGoOn, kNone, 0, 0},           // another application
      {"@GRAPH", 30260, true, false, 0, GraphLoopKey::kNotShared, kNone, 0, 0},    // store: the loop's own
      {"@GRAPH", 30261, true, false, 0, GraphLoopKey::kNotShared, kNone, 0, 0},    // recall alike
      {"@GRAPH", KEY_EXIT, true, true, 0, GraphLoopKey::kNotShared, kNone, 0, 0},  // the loop's own keys
      {"@GRAPH", 30200, true, true, 0, GraphLoopKey::kNotShared, kNone, 0, 0},
      {"@GRAPH", 31063, true, true, 0, GraphLoopKey::kNotShared, kNone, 0, 0},
  };
  for (const Case& c : cases) {
    std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "%s", c.app);
    GraphScreen screen = {};
    screen.arrangement = static_cast<uint8_t>(c.screens << 2);
    Calls calls;
    const GraphLoopKeys keys = {&screen,        &calls, count_redraw, c.has_format ? count_format : nullptr,
                                c.store_recall, false};
    int result = kNone;
    EXPECT_EQ(graph_loop_shared_key(keys, c.key, &result), c.want) << c.app << " " << c.key;
    EXPECT_EQ(result, c.result) << c.app << " " << c.key;
    EXPECT_EQ(calls.redraws, c.redraws) << c.app << " " << c.key;
    EXPECT_EQ(calls.formats, c.formats) << c.app << " " << c.key;
  }
  g_kern_app_folder[0] = 0;
}
}  // namespace

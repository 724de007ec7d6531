#pragma once
// A graph screen on a fresh main memory in the Graph application: its
// layers and the graph work block taken, the work area white, no formula
// line while drawing; graph functions set and selected by text and type.
#include <cstdio>

#include "firmware/graph/eval/graph_points.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/screen/video_memory.h"
#include "host/core/calc_ram.h"
#include "tests/graph/graph_fixture.h"

class GraphDrawFixture : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    ASSERT_TRUE(calc_memory_create());
    std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "@GRAPH");
    graph_work_block_forget();
    graph_layers_forget();
    ASSERT_EQ(graph_work_block_take(), 0);
    screen_ = GraphScreen{};
    layer_ = graph_layers_take(&screen_);
    ASSERT_NE(layer_, nullptr);
    disp_clear_work_area(7);
    g_setup_record[SETUP_GRAPH_FUNC] = 1;  // no formula line while drawing
  }
  static void function(int n, const char* text, uint16_t type) {
    ASSERT_EQ(graph_func_set_text(tokens(text).data(), n), 0);
    ASSERT_EQ(graph_func_set_type(n, type), 0);
    ASSERT_EQ(graph_func_change_flags(n, 1, GFUNC_SEL_GRAPH), 0);
  }

  GraphScreen screen_{};
  uint8_t* layer_ = nullptr;
};

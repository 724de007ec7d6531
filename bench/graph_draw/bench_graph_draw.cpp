// bench_graph_draw [ROUNDS] [headless options]: on the headless host (every
// shown pixel a notice to the host), draws Y1 = sin X, Y2 = X^2 and
// Y3 = 1/X on the INITIAL window with graph_draw_all, and in the same run
// evaluates the same functions at the drawing's step columns through
// graph_eval_func_at alone; alternating for ROUNDS passes (default 20).
// Prints the fastest pass of each and `draw/eval R`.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "firmware/boot/install_list.h"
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/draw/graph_draw.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/eval/graph_points.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/heap.h"
#include "host/headless/driver/run.h"

namespace {
int g_rounds = 20;
using Clock = std::chrono::steady_clock;

// Program text of the three functions, as tokens: sin X, X^2, 1/X.
const std::vector<std::vector<uint8_t>> kFunctions = {{0x81, 'X', 0}, {'X', 0x8B, 0}, {'1', 0xB9, 'X', 0}};

double seconds_since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

void bench_entry() {
  for (int16_t i = 0; i < static_cast<int16_t>(kSetupSize); ++i) g_setup_record[i] = setup_default_byte(i);
  var_reset_all();
  std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "@GRAPH");
  g_setup_record[SETUP_GRAPH_FUNC] = 1;  // no formula line
  for (size_t n = 0; n < kFunctions.size(); ++n) {
    graph_func_set_text(kFunctions[n].data(), static_cast<int>(n + 1));
    graph_func_set_type(static_cast<int>(n + 1), 0x108);
    graph_func_change_flags(static_cast<int>(n + 1), 1, GFUNC_SEL_GRAPH);
  }
  GraphScreen s{};
  uint8_t* layer = graph_layers_take(&s);
  int count = 0;
  if (!layer || graph_work_block_take() != 0 || graph_point_records_take(&s, 3) != 0 || vwin_setup(&s, 1) != 0) {
    std::printf("set-up failed\n");
    std::exit(1);
  }
  graph_load_display_options(&s);
  const int entries = graph_build_func_table(&s, kGraphSelGraph);
  graph_count_graphs(&s, &count);
  GraphFuncTableEntry* table = graph_func_table(&s);

  double best_draw = 1e9, best_eval = 1e9;
  int result = 0;
  for (int round = 0; round < g_rounds; ++round) {
    std::memset(layer, 0xFF, kGraphLayerSize);
    disp_clear_work_area(7);
    graph_points_restart();
    auto t0 = Clock::now();
    result |= graph_draw_all(&s);
    best_draw = std::min(best_draw, seconds_since(t0));

    t0 = Clock::now();
    for (int k = 0; k < entries; ++k)
      for (int32_t c = kPlotLeftColumn; c <= kPlotRightColumn; c += 3) {
        BcdReal x;
        CalcValue y = {};
        graph_col_to_world_x(c, &s.plot_window, s.flags, &x);
        result |= graph_eval_func_at(&x, &y, &s, &table[k], 1);
      }
    best_eval = std::min(best_eval, seconds_since(t0));
  }
  std::printf("draw %.3f ms\neval %.3f ms\ndraw/eval %.2f\n", best_draw * 1e3, best_eval * 1e3, best_draw / best_eval);
  if (result) std::printf("a drawing or evaluation failed: %d\n", result);
  std::fflush(stdout);
  for (;;) {
    uint32_t code = 0;
    key_read(&code, 0, nullptr);
  }
}
}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  if (argc > 1 && argv[1][0] >= '0' && argv[1][0] <= '9') {
    g_rounds = std::max(1, std::atoi(argv[1]));
    first = 2;
  }
  kern_install_modules();
  return headless_main(argc, argv, first, bench_entry);
}

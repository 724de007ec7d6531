// orvantis-probe scene statplot [OP...] [--load IMG] [--image OUT] [--lang L]
// [--set B=V]... [--list N=V,...]... [--slot S=DRAW,TYPE,X,Y,F]...
// [--stored 1] [headless options]: the statistical graphs as the graph
// entry draws them. Lists N of the current list file are stored from the
// values given, the graph records of "G_CND" set slot by slot, the calls
// run; then both condition items are read, a graph screen set up, the
// automatic view window computed (quiet 0, Start and Width as stored with
// --stored 1) and, when it succeeded and the popup was not left, the graphs
// drawn with the new window. Prints `sgraph_auto_view_window -> R status=S`
// and `sgraph_draw_graphs -> R`, then waits for keys.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/statgraph/autowin/sgraph_autowin.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/cond/sgraph_draw.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/calls_graph_common.h"
#include "tools/orvantis-probe/probe.h"
#include "tools/orvantis-probe/probe_statgraph_data.h"

namespace {
struct StatplotRun {
  ProbeSceneSetup setup;
  ProbeArgs calls;
  std::vector<ProbeListData> lists;
  std::vector<ProbeSlotData> slots;
  int stored = 0;
};
StatplotRun& run() {
  static StatplotRun r;
  return r;
}

// The screen as the graph entry leaves it: the window of "VWIN" in force,
// the layers emptied and the axes drawn.
void set_up_screen(GraphScreen* screen) {
  probe_graph_screen_reset();
  vwin_setup(screen, 1);
  graph_draw_screen(screen);
}

void statplot_entry() {
  probe_scene_start(true);
  StatplotRun& r = run();
  r.setup.apply();
  if (!probe_store_lists(r.lists) || !probe_store_slots(r.slots)) {
    std::printf("statplot: lists or slots not stored\n");
    probe_scene_finish();
  }
  for (const auto& c : r.calls)
    if (call_run(c) != 0) {
      probe_scene_bad_arguments();
      probe_scene_finish();
    }
  uint8_t conds[kGcndRecordsSize] = {}, extended[kGcndexRecordsSize] = {};
  var_gcndex_read(conds, extended);
  GraphScreen* screen = probe_graph_screen();
  set_up_screen(screen);
  uint8_t window[132] = {};
  var_vwin_read_or_make(window, false);
  int status = 0;
  const int c = sgraph_auto_view_window(0, conds, &status, r.stored, extended, window);
  std::printf("sgraph_auto_view_window -> %d status=%d\n", c, status);
  std::fflush(stdout);
  if (c == 0 && status == 0) {
    set_up_screen(screen);
    std::printf("sgraph_draw_graphs -> %d\n", sgraph_draw_graphs(screen, conds, extended));
  }
  std::fflush(stdout);
  probe_scene_finish();
}

FirmwareEntryFn prepare_statplot(const ProbeArgs& own) {
  run() = {};
  for (size_t i = 0; i < own.size(); ++i) {
    if (const int taken = run().setup.take(own, &i)) {
      if (taken < 0) return nullptr;
      continue;
    }
    const std::string& word = own[i];
    if (word == "--list" || word == "--slot" || word == "--stored") {
      if (i + 1 >= own.size()) return nullptr;
      const std::string& value = own[++i];
      if (const int taken = probe_take_data_option(word, value, &run().lists, &run().slots)) {
        if (taken < 0) return nullptr;
      } else {
        long v = 0;
        if (!probe_whole(value, 0, 1, &v)) return nullptr;
        run().stored = static_cast<int>(v);
      }
      continue;
    }
    if (!call_known(word)) {
      std::fprintf(stderr, "unknown call: %s\n", word.c_str());
      return nullptr;
    }
    run().calls.push_back(word);
  }
  return statplot_entry;
}
ProbeScene reg_scene("statplot", prepare_statplot,
                     "[OP...] [--lang L] [--set B=V]... [--list N=V,...]... [--slot S=DRAW,TYPE,X,Y,F]... [--stored 1] "
                     "[headless options]");
ProbeSceneOptions reg_options("statplot", {"--lang", "--set", "--list", "--slot", "--stored"});
}  // namespace

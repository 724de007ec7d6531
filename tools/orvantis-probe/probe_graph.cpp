// orvantis-probe graph OP... [--set N=V]... [--load IMG] [--image OUT]
// [headless options]: calls of the probe's call table and `mem` ops on the
// firmware thread, from a reset main memory and the default SETUP record
// (then the --set bytes), as `scene popup` runs them; screens read their
// keys from --keys; --app names the running application's folder
// ("@GRAPH" by default). Reals print as real=<24 hex digits>, records as
// record=<hex>, token texts as text=<hex> with their 0.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/calls_graph_common.h"
#include "tools/orvantis-probe/probe.h"

namespace {
struct GraphRun {
  ProbeArgs calls;
  std::vector<std::pair<int, int>> sets;
  std::string app = "@GRAPH";
};
GraphRun& run() {
  static GraphRun r;
  return r;
}

void graph_entry() {
  // The running application's folder, as an application start leaves it.
  std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "%s", run().app.c_str());
  probe_graph_screen_reset();
  probe_scene_run_calls(run().calls, true, run().sets);
}

FirmwareEntryFn prepare_graph(const ProbeArgs& own) {
  run() = {};
  for (size_t i = 0; i < own.size(); ++i) {
    if (own[i] == "--set") {
      std::pair<int, int> p;
      if (i + 1 >= own.size() || !probe_setup_pair(own[i + 1], &p)) return nullptr;
      run().sets.push_back(p);
      ++i;
      continue;
    }
    if (own[i] == "--app") {
      if (i + 1 >= own.size() || own[i + 1].empty() || own[i + 1].size() > 8) return nullptr;
      run().app = own[++i];
      continue;
    }
    if (!call_known(own[i])) {
      std::fprintf(stderr, "unknown call: %s\n", own[i].c_str());
      return nullptr;
    }
    run().calls.push_back(own[i]);
  }
  return graph_entry;
}
ProbeScene reg_scene("graph", prepare_graph, "OP... [--set N=V]... [--app FOLDER] [headless options]");
ProbeSceneOptions reg_options("graph", {"--set", "--app"});

int graph(const ProbeArgs& args) {
  ProbeArgs scene_args{"graph"};
  // --set before the first op belongs to the scene too.
  scene_args.insert(scene_args.end(), args.begin(), args.end());
  return probe_scene_run(scene_args);
}
ProbeCommand reg("graph", graph, "OP... [--set N=V]... [--app FOLDER] [--load IMG] [--image OUT] [headless options]");
}  // namespace

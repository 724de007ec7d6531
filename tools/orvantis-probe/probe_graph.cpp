// orvantis-probe graph OP... [--set N=V]... [--load IMG] [--image OUT]
// [headless options]: calls of the probe's call table and `mem` ops on the
// firmware thread, from a reset main memory and the default SETUP record
// (then the --set bytes), as `scene popup` runs them; screens read their
// keys from --keys. Reals print as real=<24 hex digits>, records as
// record=<hex>, token texts as text=<hex> with their 0.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/probe.h"

namespace {
struct GraphRun {
  ProbeArgs calls;
  std::vector<std::pair<int, int>> sets;
};
GraphRun& run() {
  static GraphRun r;
  return r;
}

void graph_entry() { probe_scene_run_calls(run().calls, true, run().sets); }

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
    if (!call_known(own[i])) {
      std::fprintf(stderr, "unknown call: %s\n", own[i].c_str());
      return nullptr;
    }
    run().calls.push_back(own[i]);
  }
  return graph_entry;
}
ProbeScene reg_scene("graph", prepare_graph, "OP... [--set N=V]... [headless options]");
ProbeSceneOptions reg_options("graph", {"--set"});

int graph(const ProbeArgs& args) {
  ProbeArgs scene_args{"graph"};
  // --set before the first op belongs to the scene too.
  scene_args.insert(scene_args.end(), args.begin(), args.end());
  return probe_scene_run(scene_args);
}
ProbeCommand reg("graph", graph, "OP... [--set N=V]... [--load IMG] [--image OUT] [headless options]");
}  // namespace

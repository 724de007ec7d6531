// orvantis-probe pplot [--documents D] [--load F] [--image F] [--planes F]
// [--layout L] [--limit N] [--type T] [--setting R=B]... [--point
// X,Y,T,C]... OP... [headless options]: Picture Plot's state as its screen
// would make it, then the OPs on the application fiber with "@PICTPLT" as
// the running application (keys from --keys). The state: the points in the
// PGRAPH lists 0-3 (X, Y, time, colour), both overlay planes transparent
// (0xFF), a graph view with Xmin 0, Xmax 378, Ymin 0, Ymax 186 (so column
// = 3 + X and row = 189 - Y), the same values as the left view, the
// value-axis source and the time axis; layout L (default 0), point limit N
// (default 999), Plot Type T and the setting bytes of --setting (row R
// holds B). OPs: every call of the call table and `mem` op, and
//   row R describe   -> `row R label=<msg> value=<kind>:<msg>:"<text>"`
//   row R apply V    -> `row R apply V -> <result> byte=0x.. setup43=0x..`
// After the OPs --planes gets both planes (73,728 bytes).
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/graph/screen/graph_screen.h"
#include "firmware/kernel/contexts/fiber.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/text/num_text.h"
#include "firmware/statapp/pplot_setup/pplot_setup.h"
#include "firmware/statgraph/pictplot/items/pplot_items.h"
#include "firmware/storage/lists/lists.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/probe.h"
#include "tools/orvantis-probe/probe_statgraph_data.h"

namespace {
constexpr uint8_t kDisplaySetup = 43;
constexpr int kSettingsMax = 255, kLimitMax = 999, kPointsMax = 999;

struct PplotRun {
  ProbeArgs ops;
  long layout = 0, limit = kLimitMax, type = 0;
  std::vector<std::pair<int, int>> settings;
  std::vector<std::array<std::string, 4>> points;
  std::string planes_file;
};
PplotRun& run() {
  static PplotRun r;
  return r;
}

PictPlotState g_state;
uint8_t g_planes[2 * kPplotPlaneSize];
GraphScreen g_view;

BcdReal real(const char* text) { return num_real_from_text(text); }

// A whole number, decimal or 0x-hex, within lo..hi.
bool whole(const std::string& text, long lo, long hi, long* out) {
  char* end = nullptr;
  *out = std::strtol(text.c_str(), &end, 0);
  return !text.empty() && !*end && *out >= lo && *out <= hi;
}

void set_up_view() {
  g_view = GraphScreen{};
  PlotWindow& w = g_view.plot_window;
  w.xmin = real("0");
  w.xmax = real("378");
  w.xscl = real("1");
  w.xdot = real("1");
  const BcdReal steps = real("186");
  num_binop_plain(&w.xmax, &steps, 3, &w.half_xdot);
  w.ymin = real("0");
  w.ymax = real("186");
  w.yscl = real("1");
  w.ydot = real("1");
}

bool store_points() {
  const auto& points = run().points;
  if (points.empty()) return true;
  const auto count = static_cast<uint32_t>(points.size());
  for (uint8_t list = 0; list < 4; ++list) {
    if (var_list_create(kPgraphFile, list, count) != 0) return false;
    for (uint32_t i = 0; i < count; ++i) {
      CalcValue v{};
      const BcdReal r = real(points[i][list].c_str());
      std::memcpy(v.b, r.bytes, sizeof r.bytes);
      if (var_list_store_element(kPgraphFile, list, i + 1, &v) != 0) return false;
    }
  }
  return true;
}

void set_up_state() {
  set_up_view();
  g_state = PictPlotState{};
  std::memset(g_planes, 0xFF, sizeof g_planes);
  g_state.planes = g_planes;
  g_state.view = &g_view;
  g_state.point_count = static_cast<uint16_t>(run().points.size());
  g_state.point_limit = static_cast<uint16_t>(run().limit);
  g_state.current_point = 1;
  g_state.layout = static_cast<uint16_t>(run().layout);
  static_assert(sizeof(PlotWindow) == sizeof(PplotView));
  std::memcpy(&g_state.left_view, &g_view.plot_window, sizeof g_state.left_view);
  g_state.value_source = g_state.left_view;
  for (int k = 0; k < kPplotTimeValues; ++k) g_state.time_axis[k] = g_state.left_view.v[k];
  g_state.settings[PPLOT_PLOT_TYPE] = static_cast<uint8_t>(run().type);
  for (const auto& [row, byte] : run().settings) g_state.settings[row] = static_cast<uint8_t>(byte);
  g_pplot_state = &g_state;
}

// `row R describe` or `row R apply V`; false when the words are not one.
bool parse_row(const std::string& op, long* row, bool* apply, long* value) {
  std::vector<std::string> w;
  if (!call_split(op, w) || w.size() < 3 || w[0] != "row" || !probe_whole(w[1], 0, kPplotSetupRows - 1, row))
    return false;
  *apply = w[2] == "apply";
  if (*apply) return w.size() == 4 && whole(w[3], 0, 0xFFFF, value);
  return w.size() == 3 && w[2] == "describe";
}

int run_op(const std::string& op) {
  long row = 0, value = 0;
  bool apply = false;
  if (!parse_row(op, &row, &apply, &value)) return call_run(op);
  const int r = static_cast<int>(row);
  if (apply) {
    const int result = pplot_setup_apply(r, static_cast<uint32_t>(value));
    std::printf("row %d apply %ld -> %d byte=0x%02x setup43=0x%02x\n", r, value, result, g_state.settings[r],
                g_setup_record[kDisplaySetup]);
    return 0;
  }
  PictSetupItem label{}, item{};
  pplot_setup_describe(r, &label, &item);
  std::printf("row %d label=%d value=%u:%d:%s\n", r, label.message, item.kind, item.message,
              call_quote_string(item.text).c_str());
  return 0;
}

void write_planes() {
  if (run().planes_file.empty()) return;
  if (FILE* f = std::fopen(run().planes_file.c_str(), "wb")) {
    std::fwrite(g_planes, 1, sizeof g_planes, f);
    std::fclose(f);
  }
}

void app_fiber_entry(uint32_t) {
  std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "%s", kPplotFolder);
  probe_scene_start(true);
  if (!store_points()) {
    std::printf("pplot: points not stored\n");
    probe_scene_finish();
  }
  set_up_state();
  for (const auto& op : run().ops) {
    if (run_op(op) != 0) {
      probe_scene_bad_arguments();
      break;
    }
    std::fflush(stdout);
  }
  write_planes();
  std::fflush(stdout);
  probe_scene_finish();
}
void main_fiber_entry(uint32_t) { fiber_jump_base(FIBER_CHLD, app_fiber_entry, 0); }
void pplot_entry() { fiber_run(main_fiber_entry); }

bool take_point(const std::string& text) {
  std::array<std::string, 4> p;
  size_t start = 0;
  for (int k = 0; k < 4; ++k) {
    const size_t comma = text.find(',', start);
    if ((k < 3) != (comma != std::string::npos)) return false;
    p[k] = text.substr(start, k < 3 ? comma - start : std::string::npos);
    if (p[k].empty()) return false;
    start = comma + 1;
  }
  run().points.push_back(p);
  return run().points.size() <= kPointsMax;
}

bool take_setting(const std::string& text) {
  const size_t eq = text.find('=');
  long row = 0, byte = 0;
  if (eq == std::string::npos || !probe_whole(text.substr(0, eq), 0, kPplotSetupRows - 1, &row) ||
      !whole(text.substr(eq + 1), 0, kSettingsMax, &byte))
    return false;
  run().settings.push_back({static_cast<int>(row), static_cast<int>(byte)});
  return true;
}

FirmwareEntryFn prepare_pplot(const ProbeArgs& own) {
  run() = {};
  for (size_t i = 0; i < own.size(); ++i) {
    const std::string& word = own[i];
    if (word.rfind("--", 0) != 0) {
      long row = 0, value = 0;
      bool apply = false;
      if (!parse_row(word, &row, &apply, &value) && !call_known(word)) {
        std::fprintf(stderr, "unknown op: %s\n", word.c_str());
        return nullptr;
      }
      run().ops.push_back(word);
      continue;
    }
    if (i + 1 >= own.size()) return nullptr;
    const std::string& value = own[++i];
    bool ok = true;
    if (word == "--layout")
      ok = probe_whole(value, 0, 2, &run().layout);
    else if (word == "--limit")
      ok = probe_whole(value, 0, kLimitMax, &run().limit);
    else if (word == "--type")
      ok = probe_whole(value, 0, 4, &run().type);
    else if (word == "--setting")
      ok = take_setting(value);
    else if (word == "--point")
      ok = take_point(value);
    else if (word == "--planes")
      run().planes_file = value;
    else
      ok = false;
    if (!ok) return nullptr;
  }
  return pplot_entry;
}
const char kUsage[] =
    "[--planes F] [--layout L] [--limit N] [--type T] [--setting R=B]... [--point X,Y,T,C]... OP... "
    "[--load IMG] [--image OUT] [headless options]";
ProbeScene reg_scene("pplot", prepare_pplot, kUsage);
ProbeSceneOptions reg_options("pplot", {"--planes", "--layout", "--limit", "--type", "--setting", "--point"});

// The OPs go first, so that the scene takes them whatever their place
// among the options (every option takes one value).
int pplot(const ProbeArgs& args) {
  ProbeArgs ops, options;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i].rfind("--", 0) == 0 && i + 1 < args.size()) {
      options.push_back(args[i]);
      options.push_back(args[++i]);
    } else {
      (args[i].rfind("--", 0) == 0 || args[i].rfind("/", 0) == 0 ? options : ops).push_back(args[i]);
    }
  }
  ProbeArgs scene{"pplot"};
  scene.insert(scene.end(), ops.begin(), ops.end());
  scene.insert(scene.end(), options.begin(), options.end());
  return probe_scene_run(scene);
}
ProbeCommand reg("pplot", pplot, kUsage);
}  // namespace

// orvantis-probe scene statform OP... --code C --kinds K,K,... and
// scene statgraph calc|select|set OP...: the statistics parameter form, the
// calculation settings and the graph SELECT and SET screens on the firmware thread, after calls of the probe's
// call table (and `mem` ops) on a formatted or loaded main memory.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "firmware/stat/params/stat_params.h"
#include "firmware/statapp/calcset/stat_calcset.h"
#include "firmware/statapp/form/form_fields.h"
#include "firmware/statapp/form/stat_form.h"
#include "firmware/statapp/graphset/stat_condition.h"
#include "firmware/statapp/graphset/stat_graph_select.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/probe.h"

namespace {
constexpr size_t kMaxRows = 32;

struct StatRun {
  ProbeArgs calls;
  uint32_t code = 0;
  std::vector<uint32_t> kinds;
};
StatRun& run() {
  static StatRun r;
  return r;
}

void run_calls() {
  for (const auto& c : run().calls) {
    if (call_run(c) != 0) {
      probe_scene_bad_arguments();
      break;
    }
    std::fflush(stdout);
  }
}

// The form as a command body calls it: both records read as the dispatcher
// reads them, the code set, the values taken from the slots, and the form
// called again after each answer 1.
void statform_entry() {
  probe_scene_start(false);
  run_calls();
  StatParams p = {};
  StatParamsX x = {};
  if (stat_params_read(&p, &x) != 0) {
    stat_params_defaults_all(&p, &x);
    stat_params_write_all(&p, &x);
  }
  stat_set(&p, STAT_CODE, static_cast<int16_t>(run().code));
  const std::vector<uint32_t>& kinds = run().kinds;
  stat_set(&p, STAT_ROWS, static_cast<int16_t>(kinds.size()));
  BcdReal values[kMaxRows] = {};
  for (size_t i = 0; i < kinds.size(); ++i)
    if (const uint8_t* slot = stat_row_real(stat_row_kind(kinds[i]), &p, &x)) std::memcpy(values[i].bytes, slot, 12);
  int cursor = 1, top = 1;
  for (;;) {
    const int r = stat_param_form(&cursor, &x, &top, &p, values, kinds.data());
    std::printf("stat_param_form -> %d cursor=%d top=%d\n", r, cursor, top);
    std::fflush(stdout);
    if (r != STAT_FORM_RELAYOUT) break;
  }
  probe_scene_finish();
}

bool parse_kinds(const std::string& text, std::vector<uint32_t>& out) {
  std::stringstream in(text);
  std::string word;
  while (std::getline(in, word, ',')) {
    char* end = nullptr;
    const unsigned long k = std::strtoul(word.c_str(), &end, 10);
    if (word.empty() || *end || !stat_row_kind(static_cast<uint32_t>(k))) return false;
    out.push_back(static_cast<uint32_t>(k));
  }
  return !out.empty() && out.size() <= kMaxRows;
}

bool take_calls(const ProbeArgs& own, size_t i) {
  if (!call_known(own[i])) {
    std::fprintf(stderr, "unknown call: %s\n", own[i].c_str());
    return false;
  }
  run().calls.push_back(own[i]);
  return true;
}

FirmwareEntryFn prepare_statform(const ProbeArgs& own) {
  run() = {};
  for (size_t i = 0; i < own.size(); ++i) {
    if (own[i] == "--code" || own[i] == "--kinds") {
      if (i + 1 >= own.size()) return nullptr;
      const std::string& v = own[++i];
      if (own[i - 1] == "--kinds") {
        if (!parse_kinds(v, run().kinds)) return nullptr;
      } else {
        char* end = nullptr;
        run().code = static_cast<uint32_t>(std::strtoul(v.c_str(), &end, 10));
        if (v.empty() || *end || run().code > 0x7FFF) return nullptr;
      }
      continue;
    }
    if (!take_calls(own, i)) return nullptr;
  }
  if (run().kinds.empty()) return nullptr;
  return statform_entry;
}
ProbeScene reg_statform("statform", prepare_statform, "OP... --code C --kinds K,K,... [headless options]");
ProbeSceneOptions opts_statform("statform", {"--code", "--kinds"});

// The calculation settings as the list editor's settings action opens them:
// "C_CND" read, made with its defaults when missing.
void statgraph_calc_entry() {
  probe_scene_start(false);
  run_calls();
  uint8_t record[kCcndSize] = {20, 0, 1, 0, 0, 0, 1, 0, 2, 0, 0, 0};
  uint8_t stored[kCcndSize];
  if (var_ccnd_read(stored) == 0)
    std::memcpy(record, stored, kCcndSize);
  else
    var_ccnd_write(record);
  std::printf("stat_calc_settings_screen -> %d\n", stat_calc_settings_screen(record));
  std::fflush(stdout);
  probe_scene_finish();
}

// The graph SELECT and SET screens as the list editor's keys open them:
// both condition items read, made with their defaults when missing.
struct GraphConditions {
  uint8_t records[kGcndRecordsSize];
  uint8_t extended[kGcndexRecordsSize];
};
GraphConditions& read_graph_conditions() {
  static GraphConditions c;
  if (var_gcndex_read(c.records, c.extended) != 0) {
    std::memcpy(c.records, kGcndDefaultRecords, kGcndRecordsSize);
    var_gcndex_default_records(c.extended);
    var_statgraph_store(c.records, c.extended);
  }
  return c;
}

void statgraph_select_entry() {
  probe_scene_start(false);
  run_calls();
  GraphConditions& c = read_graph_conditions();
  std::printf("stat_graph_select_screen -> %d\n", stat_graph_select_screen(c.records));
  std::fflush(stdout);
  probe_scene_finish();
}

void statgraph_set_entry() {
  probe_scene_start(false);
  run_calls();
  GraphConditions& c = read_graph_conditions();
  std::printf("stat_condition_screen -> %d\n", stat_condition_screen(c.extended, c.records));
  std::fflush(stdout);
  probe_scene_finish();
}

FirmwareEntryFn prepare_statgraph(const ProbeArgs& own) {
  run() = {};
  if (own.empty() || (own[0] != "calc" && own[0] != "select" && own[0] != "set")) return nullptr;
  for (size_t i = 1; i < own.size(); ++i)
    if (!take_calls(own, i)) return nullptr;
  if (own[0] == "set") return statgraph_set_entry;
  return own[0] == "calc" ? statgraph_calc_entry : statgraph_select_entry;
}
ProbeScene reg_statgraph("statgraph", prepare_statgraph, "calc|select|set OP... [headless options]");
}  // namespace

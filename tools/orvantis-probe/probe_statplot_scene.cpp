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
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/number/text/num_text.h"
#include "firmware/statgraph/autowin/sgraph_autowin.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/cond/sgraph_draw.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/lists/lists.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/calls_graph_common.h"
#include "tools/orvantis-probe/probe.h"

namespace {
constexpr int kSlotWords = 5;  // draw, type, XList, YList, Frequency

struct ListData {
  uint8_t number;
  std::vector<BcdReal> values;
};
struct SlotData {
  int slot;
  uint16_t words[kSlotWords];
};
struct StatplotRun {
  ProbeSceneSetup setup;
  ProbeArgs calls;
  std::vector<ListData> lists;
  std::vector<SlotData> slots;
  int stored = 0;
};
StatplotRun& run() {
  static StatplotRun r;
  return r;
}

std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string word;
  while (std::getline(in, word, by)) out.push_back(word);
  return out;
}

bool whole(const std::string& text, long lo, long hi, long* out) {
  char* end = nullptr;
  *out = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && !*end && *out >= lo && *out <= hi;
}

// A decimal number (the text must be one whole number).
bool parse_real(const std::string& text, BcdReal* out) {
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  if (text.empty() || *end) return false;
  *out = num_real_from_text(text.c_str());
  return true;
}

// N=V,V,...: list 1..26 and at most 999 values.
bool parse_list(const std::string& text, ListData* out) {
  const size_t eq = text.find('=');
  long n = 0;
  if (eq == std::string::npos || !whole(text.substr(0, eq), 1, 26, &n)) return false;
  out->number = static_cast<uint8_t>(n);
  for (const std::string& v : split(text.substr(eq + 1), ',')) {
    BcdReal r;
    if (!parse_real(v, &r)) return false;
    out->values.push_back(r);
  }
  return !out->values.empty() && out->values.size() <= kListMaxCount;
}

// S=DRAW,TYPE,X,Y,F for slots 0..4.
bool parse_slot(const std::string& text, SlotData* out) {
  const size_t eq = text.find('=');
  long s = 0;
  if (eq == std::string::npos || !whole(text.substr(0, eq), 0, kStatGraphSlotCount - 1, &s)) return false;
  out->slot = static_cast<int>(s);
  const std::vector<std::string> words = split(text.substr(eq + 1), ',');
  if (words.size() != kSlotWords) return false;
  for (int k = 0; k < kSlotWords; ++k) {
    long v = 0;
    if (!whole(words[k], 0, 0xFFFF, &v)) return false;
    out->words[k] = static_cast<uint16_t>(v);
  }
  return true;
}

bool store_lists() {
  for (const ListData& l : run().lists) {
    const auto n = static_cast<uint32_t>(l.values.size());
    var_list_delete(0, l.number);
    if (var_list_create(0, l.number, n)) return false;
    for (uint32_t i = 0; i < n; ++i) {
      CalcValue v{};
      std::memcpy(v.b, l.values[i].bytes, 12);
      if (var_list_store_element(0, l.number, i + 1, &v)) return false;
    }
  }
  return true;
}

bool store_slots() {
  if (run().slots.empty()) return true;
  uint8_t records[kGcndRecordsSize];
  if (var_gcnd_read(records)) std::memcpy(records, kGcndDefaultRecords, sizeof records);
  for (const SlotData& s : run().slots) {
    uint8_t* r = records + kCondSize * s.slot;
    const int offsets[kSlotWords] = {kCondDraw, kCondType, kCondXList, kCondYList, kCondFreq};
    for (int k = 0; k < kSlotWords; ++k) {
      r[offsets[k]] = static_cast<uint8_t>(s.words[k]);
      r[offsets[k] + 1] = static_cast<uint8_t>(s.words[k] >> 8);
    }
  }
  return var_gcnd_write(records, nullptr) == 0;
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
  if (!store_lists() || !store_slots()) {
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
      if (word == "--list") {
        ListData l;
        if (!parse_list(value, &l)) return nullptr;
        run().lists.push_back(l);
      } else if (word == "--slot") {
        SlotData s;
        if (!parse_slot(value, &s)) return nullptr;
        run().slots.push_back(s);
      } else {
        long v = 0;
        if (!whole(value, 0, 1, &v)) return nullptr;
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

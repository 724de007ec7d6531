// orvantis-probe scene sgraph COMMAND [OP...] [--load IMG] [--image OUT] [--app
// FOLDER] [--lang L] [--list N=V,...]... [--slot S=DRAW,TYPE,X,Y,F]...
// [--set B=V]... [--flag F] [headless options]: a statistics command of the
// list editor as the list editor runs it. Lists of the current list file
// are stored, the graph conditions made with their defaults and the slot
// words laid over them; then sgraph_stat_command(COMMAND, F) runs with the
// keys of --keys. Prints `sgraph_stat_command -> CODE` and the letter
// variables X, Y and F (`letter X value=<48 hex>`), runs the OPs (calls of
// the call table, to read back what the command left), then waits for keys.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/kernel/kern_state.h"
#include "firmware/statapp/sgraph_screen/sgraph_screen.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/letters/letters.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/probe.h"
#include "tools/orvantis-probe/probe_statgraph_data.h"

namespace {
constexpr long kCommandMax = 99;
constexpr int kLetterSize = 24;

struct SgraphRun {
  ProbeSceneSetup setup;
  long command = 0;
  long flag = 0;
  std::string app = "@STAT";
  std::vector<ProbeListData> lists;
  std::vector<ProbeSlotData> slots;
  ProbeArgs calls;
};
SgraphRun& run() {
  static SgraphRun r;
  return r;
}

void print_letter(char letter) {
  uint8_t value[kLetterSize] = {};
  var_get_letter_raw(static_cast<uint8_t>(letter), value);
  std::printf("letter %c value=", letter);
  for (uint8_t b : value) std::printf("%02x", b);
  std::printf("\n");
}

void sgraph_entry() {
  probe_scene_start(true);
  SgraphRun& r = run();
  r.setup.apply();
  std::memset(g_kern_app_folder, 0, sizeof g_kern_app_folder);
  std::memcpy(g_kern_app_folder, r.app.data(), r.app.size());
  if (!probe_store_lists(r.lists) || var_statgraph_defaults() != 0 || !probe_store_slots(r.slots)) {
    std::printf("sgraph: lists or slots not stored\n");
    probe_scene_finish();
  }
  const int code = sgraph_stat_command(static_cast<uint32_t>(r.command), static_cast<int>(r.flag));
  std::printf("sgraph_stat_command -> %d\n", code);
  for (char letter : {'X', 'Y', 'F'}) print_letter(letter);
  for (const auto& c : r.calls)
    if (call_run(c) != 0) {
      probe_scene_bad_arguments();
      break;
    }
  std::fflush(stdout);
  probe_scene_finish();
}

FirmwareEntryFn prepare_sgraph(const ProbeArgs& own) {
  run() = {};
  if (own.empty() || !probe_whole(own[0], 0, kCommandMax, &run().command)) return nullptr;
  for (size_t i = 1; i < own.size(); ++i) {
    if (const int taken = run().setup.take(own, &i)) {
      if (taken < 0) return nullptr;
      continue;
    }
    const std::string& word = own[i];
    if (word.rfind("--", 0) != 0) {
      if (!call_known(word)) {
        std::fprintf(stderr, "unknown call: %s\n", word.c_str());
        return nullptr;
      }
      run().calls.push_back(word);
      continue;
    }
    if (i + 1 >= own.size()) return nullptr;
    const std::string& value = own[++i];
    if (const int taken = probe_take_data_option(word, value, &run().lists, &run().slots)) {
      if (taken < 0) return nullptr;
    } else if (word == "--flag") {
      if (!probe_whole(value, 0, 1, &run().flag)) return nullptr;
    } else if (word == "--app") {
      if (value.empty() || value.size() > 8) return nullptr;
      run().app = value;
    } else {
      return nullptr;
    }
  }
  return sgraph_entry;
}
ProbeScene reg_scene("sgraph", prepare_sgraph,
                     "COMMAND [OP...] [--app FOLDER] [--lang L] [--list N=V,...]... [--slot S=DRAW,TYPE,X,Y,F]... "
                     "[--set B=V]... [--flag F] [headless options]");
ProbeSceneOptions reg_options("sgraph", {"--app", "--lang", "--set", "--list", "--slot", "--flag"});
}  // namespace

// orvantis-probe scene msgtest ID... [--lang L] [--auto-exit 1] [--call OP]...
// [--after OP]... [--run LANG]... [headless options]: the message-screen
// test's one-message step for each ID in turn, after the --call operations
// (calls of the call table or mem ops) and before the --after ones. Each
// --run (en, es, de, fr, pt, zh, ru) goes first, in order: its language made
// current as the language list does, then its last-message run. Prints
// "msgtest_show_id ID -> R waits=W" per step, W the key waits during it.
// With --auto-exit 1 a key wait that --keys does not serve gets EXIT while
// the steps run.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "firmware/screen/messages/msg_language.h"
#include "firmware/testmenu/lastmsg/last_messages.h"
#include "firmware/testmenu/msgframe/msgframe.h"
#include "host/core/key_queue.h"
#include "host/headless/driver/key_names.h"
#include "host/headless/driver/run.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/probe.h"

namespace {
struct MsgtestRun {
  std::vector<int> ids;
  ProbeSceneSetup setup;
  bool auto_exit = false;
  ProbeArgs calls, after;
  std::vector<int> runs;  // language indexes
};
MsgtestRun& run() {
  static MsgtestRun r;
  return r;
}
std::atomic<bool> g_in_steps{false};

// Answers a key wait that the script left unserved with EXIT.
bool feed_exit() {
  if (!g_in_steps) return false;
  int32_t column = 0, row = 0;
  if (!key_name_position("EXIT", &column, &row)) return false;
  key_post_matrix(column, row, 0, 0);
  return true;
}

bool run_calls(const ProbeArgs& calls) {
  for (const auto& c : calls) {
    if (call_run(c) != 0) return false;
    std::fflush(stdout);
  }
  return true;
}

void show(int id) {
  const uint32_t before = g_key_wait_count;
  const int result = msgtest_show_id(id);
  std::printf("msgtest_show_id %d -> %d waits=%u\n", id, result, g_key_wait_count - before);
  std::fflush(stdout);
}

// The language list's names of the runs, by language index.
int run_language(const std::string& name) {
  static const char* const kNames[8] = {"en", "es", "de", "fr", "pt", "zh", nullptr, "ru"};
  for (int i = 0; i < 8; ++i)
    if (kNames[i] && name == kNames[i]) return i;
  return -1;
}

void msgtest_entry() {
  probe_scene_start(false);
  const MsgtestRun& r = run();
  r.setup.apply();
  if (!run_calls(r.calls)) {
    probe_scene_bad_arguments();
    probe_scene_finish();
  }
  g_in_steps = true;
  for (int language : r.runs) {
    msg_set_language(language);  // stays current, as after the language list
    const LastMessageRun* run = test_last_message_run(language);
    for (int i = 0; i < run->count; ++i) show(run->ids[i]);
  }
  for (int id : r.ids) show(id);
  g_in_steps = false;
  if (!run_calls(r.after)) probe_scene_bad_arguments();
  probe_scene_finish();
}

bool number(const std::string& s, int* out) {
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end || v < -2147483647L || v > 2147483647L) return false;
  *out = static_cast<int>(v);
  return true;
}

FirmwareEntryFn prepare_msgtest(const ProbeArgs& own) {
  run() = {};
  for (size_t i = 0; i < own.size(); ++i) {
    const std::string& w = own[i];
    if (const int taken = run().setup.take(own, &i)) {
      if (taken < 0) return nullptr;
      continue;
    }
    if (w == "--run" && i + 1 < own.size()) {
      const int language = run_language(own[++i]);
      if (language < 0) return nullptr;
      run().runs.push_back(language);
      continue;
    }
    if ((w == "--auto-exit" || w == "--call" || w == "--after") && i + 1 < own.size()) {
      const std::string& v = own[++i];
      if (w == "--auto-exit") {
        if (v != "0" && v != "1") return nullptr;
        run().auto_exit = v == "1";
      } else if (!call_known(v)) {
        std::fprintf(stderr, "unknown call: %s\n", v.c_str());
        return nullptr;
      } else {
        (w == "--call" ? run().calls : run().after).push_back(v);
      }
      continue;
    }
    int id = 0;
    if (!number(w, &id)) {
      std::fprintf(stderr, "not a message number: %s\n", w.c_str());
      return nullptr;
    }
    run().ids.push_back(id);
  }
  headless_set_after_items(run().auto_exit ? feed_exit : nullptr);
  return msgtest_entry;
}
ProbeScene reg_scene(
    "msgtest", prepare_msgtest,
    "ID... [--lang L] [--auto-exit 1] [--call OP]... [--after OP]... [--run LANG]... [headless options]");
ProbeSceneOptions reg_options("msgtest", {"--lang", "--auto-exit", "--call", "--after", "--run"});
}  // namespace

// orvantis-probe fkey OP... [--shot F] [--trace F]: calls of the function-key
// menus, status area, busy indicator and timers on the virtual clock.
// orvantis-probe scene keys SETUP-OP... <headless options>: runs the setup
// calls on the firmware thread, then reads keys with key_read forever,
// printing `key_read -> R code=C shift=S` per key and `hook -> NAME` for
// every hook the reader calls.
#include <cstdio>
#include <cstring>
#include <string>

#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "host/headless/driver/headless_sink.h"
#include "host/headless/driver/png_writer.h"
#include "platform/clock.h"
#include "tools/orvantis-probe/probe.h"
#include "tools/orvantis-probe/probe_kernel_ops.h"

namespace {
int fkey(const ProbeArgs& args) {
  std::string shot, trace;
  ProbeArgs ops;
  for (size_t i = 0; i < args.size(); ++i) {
    if ((args[i] == "--shot" || args[i] == "--trace") && i + 1 < args.size()) {
      (args[i] == "--shot" ? shot : trace) = args[i + 1];
      ++i;
    } else if (args[i].rfind("--", 0) == 0) {
      return probe_usage("fkey");
    } else {
      ops.push_back(args[i]);
    }
  }
  plat_clock_set_mode(ClockMode::Virtual);
  if (!calc_memory_create()) return 1;
  static HeadlessSink* sink = new HeadlessSink({}, !trace.empty());
  host_set_sink(sink);
  for (const auto& op : ops)
    if (!kprobe_run(op)) return 2;
  if (!trace.empty()) {
    FILE* f = std::fopen(trace.c_str(), "wb");
    if (!f) return 1;
    for (const auto& line : sink->trace_lines()) std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
  if (!shot.empty() && !write_screen_png(shot, g_video_memory)) return 1;
  return 0;
}
ProbeCommand reg_fkey("fkey", fkey, "OP... [--shot FILE.png] [--trace FILE]");

// The keys scene.
ProbeArgs& setup_ops() {
  static ProbeArgs ops;
  return ops;
}

void hook_line(const char* name) {
  std::printf("hook -> %s\n", name);
  std::fflush(stdout);
}
uint32_t hook_gate() { hook_line("test_mode_gate"); return 0; }
void hook_test_run() { hook_line("test_mode_run"); }
uint32_t hook_catalog(uint32_t mode) {
  std::printf("hook -> catalog_run %u\n", mode);
  std::fflush(stdout);
  return 0;
}
void hook_capture() { hook_line("pict_capture_screen"); }
void hook_addin() { hook_line("var_addin_list"); }
void hook_guard(uint32_t with_screen) {
  std::printf("hook -> popup_stack_guard %u\n", with_screen);
  std::fflush(stdout);
}
void hook_elapsed() { hook_line("exam_elapsed_popup"); }

void keys_entry() {
  g_key_hooks = {hook_gate, hook_test_run, hook_catalog, hook_capture, hook_addin, hook_guard, hook_elapsed};
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  for (const auto& op : setup_ops()) kprobe_run(op);
  for (;;) {
    uint32_t code = 0;
    uint32_t r = key_read(&code, 0, nullptr);
    std::printf("key_read -> %u code=%u shift=%u\n", r, code, setup_shift_state());
    std::fflush(stdout);
  }
}

FirmwareEntryFn prepare_keys(const ProbeArgs& own) {
  std::vector<std::string> words;
  // Names are checked here so a misspelt operation is a bad argument
  // (status 2) rather than a message from the running firmware.
  for (const auto& op : own) {
    if (!kprobe_split(op, words) || words.empty()) return nullptr;
    if (!kprobe_known(words[0])) {
      std::fprintf(stderr, "unknown operation: %s\n", words[0].c_str());
      return nullptr;
    }
  }
  setup_ops() = own;
  return keys_entry;
}
ProbeScene reg_keys("keys", prepare_keys, "SETUP-OP... [headless options]");
}  // namespace

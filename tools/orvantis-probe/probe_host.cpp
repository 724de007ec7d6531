// orvantis-probe host ...: the host core's heap, switches, cursor, typing,
// instance lock and hexadecimal dump.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "host/core/heap.h"
#include "host/core/host_diagnostics.h"
#include "host/core/host_screen.h"
#include "host/core/host_settings.h"
#include "host/core/instance_lock.h"
#include "host/core/key_queue.h"
#include "host/core/key_typing.h"
#include "host/headless/driver/options.h"
#include "tools/orvantis-probe/probe.h"

namespace {
// Only a whole decimal word up to 4294967295 passes. A leading minus is refused because strtoul
// would wrap it, and `out` keeps its old value on failure.
bool parse_u32(const std::string& s, uint32_t& out) {
  if (s.empty() || s[0] == '-') return false;
  char* end = nullptr;
  unsigned long v = std::strtoul(s.c_str(), &end, 10);
  if (*end != '\0' || v > 0xFFFFFFFFul) return false;
  out = static_cast<uint32_t>(v);
  return true;
}

// Each operation: "a N" alloc, "r K N" realloc block K, "f K" free block K,
// "F" free all. Blocks are numbered #1, #2, ... in the order they were given.
int heap(const ProbeArgs& ops) {
  // Entry 0 is a null placeholder, so the first block is #1 and block 0 can be named to pass a
  // null pointer. Entries are never removed, so numbers are not reused after a free.
  std::vector<void*> blocks(1, nullptr);
  for (const auto& op : ops) {
    std::vector<std::string> w;
    for (size_t i = 0, j; i < op.size(); i = j + 1) {
      j = op.find(' ', i);
      if (j == std::string::npos) j = op.size();
      // Runs of spaces give empty pieces, which are skipped.
      if (j > i) w.push_back(op.substr(i, j - i));
    }
    uint32_t a = 0, b = 0;
    std::string result;
    // A number not given out yet resolves to null, which is then what the heap call receives.
    auto block_ref = [&](uint32_t k) { return k < blocks.size() ? blocks[k] : nullptr; };
    auto number = [&](void* p) {
      // A null result is not recorded, so a failed allocation uses up no number.
      if (!p) return std::string("null");
      blocks.push_back(p);
      return "#" + std::to_string(blocks.size() - 1);
    };
    if (w.size() == 2 && w[0] == "a" && parse_u32(w[1], a)) {
      result = number(host_heap_alloc(a));
    } else if (w.size() == 3 && w[0] == "r" && parse_u32(w[1], a) && parse_u32(w[2], b)) {
      void* p = host_heap_realloc(block_ref(a), b);
      // A live block keeps its number when it is resized, even if it moved. A null block counts as
      // a new one: after `a 16` gives #1, `r 1 32` prints #1 again and `r 0 8` prints #2. When the
      // resize fails, `null` is printed and the entry keeps its old pointer.
      if (p && a < blocks.size() && blocks[a]) {
        blocks[a] = p;
        result = "#" + std::to_string(a);
      } else {
        result = number(p);
      }
    } else if (w.size() == 2 && w[0] == "f" && parse_u32(w[1], a)) {
      host_heap_free(block_ref(a));
      result = "-";
    } else if (w.size() == 1 && w[0] == "F") {
      host_heap_free_all();
      result = "-";
    } else {
      // A malformed operation ends the run here; the ones before it have already been carried out
      // and printed.
      return probe_usage("host");
    }
    std::printf("%s -> %s total=%u\n", op.c_str(), result.c_str(), host_heap_total());
  }
  return 0;
}

int switches(const ProbeArgs& args) {
  // Has to run before the print: the values come partly from the returned struct and partly from
  // the host's globals. The start time is shown only as set or not.
  ViewSwitches v = host_apply_switches(host_split_command_line(args).switches);
  std::printf("region=%u exam=%u playback=%u python=%u tabulon=%u 3dgraph=%u start_time=%s "
              "eval_mode=%d automation=%d auto_run=%d html=%d dispoff=%d bmpsave=%d\n",
              host_region.load(), host_exam_state.load(), host_eval_playback.load(),
              host_builtin_python.load(), host_addin_tabulon.load(), host_addin_3dgraph.load(),
              host_exam_start_time.load() ? "set" : "none", v.eval_mode, v.automation, v.auto_run,
              v.html_report, v.display_off, v.bmp_save);
  return 0;
}

int cursor(const ProbeArgs& args) {
  if (args.size() != 4) return probe_usage("host");
  int v[4];
  for (int i = 0; i < 4; ++i) {
    char* end = nullptr;
    v[i] = static_cast<int>(std::strtol(args[i].c_str(), &end, 10));
    // Each word must be a whole number; negative ones are accepted.
    if (args[i].empty() || *end) return probe_usage("host");
  }
  int x = host_set_cursor_px(v[0], v[1], v[2], v[3]);
  // The call returns only x, so y is worked out here by limiting the given Y to 0..191: -5 prints
  // 0 and 200 prints 191.
  std::printf("x=%d y=%d\n", x, v[2] < 0 ? 0 : v[2] > 191 ? 191 : v[2]);
  return 0;
}

int type(const ProbeArgs& args) {
  if (args.empty()) return probe_usage("host");
  TypingFlags flags;
  // The condition amounts to i < size, so an option left without its value still enters the loop
  // and is refused there. With two arguments, i is 1 and i + 1 reaches the size, which gives the
  // usage text.
  for (size_t i = 1; i + 1 < args.size() + 1; i += 2) {
    if (i + 1 >= args.size() || (args[i + 1] != "0" && args[i + 1] != "1")) return probe_usage("host");
    if (args[i] == "--keyboard") flags.keyboard = args[i + 1] == "1";
    else if (args[i] == "--caps") flags.caps = args[i + 1] == "1";
    else return probe_usage("host");
  }
  std::vector<uint32_t> text;
  // The whole text is decoded before the first character is typed, so invalid UTF-8 queues no
  // keys.
  if (!utf8_decode(args[0], text)) return probe_usage("host");
  for (uint32_t c : text) key_type_char(c, flags);
  // The queue is read only after all characters are typed, so the lines show what the whole text
  // left in it.
  for (const auto& e : key_queue_snapshot()) std::printf("%d,%d,%u\n", e.column, e.row, e.code);
  std::printf("held=%d,%d\n", g_held_column.load(), g_held_row.load());
  return 0;
}

int instance(const ProbeArgs& args) {
  double hold = 0;
  // atof gives 0 for text that is not a number, which means no wait.
  if (args.size() == 2 && args[0] == "--hold") hold = std::atof(args[1].c_str());
  else if (!args.empty()) return probe_usage("host");
  // A busy lock is a regular answer of this command, so the exit code is 0 and the printed word
  // tells the two cases apart.
  if (!host_instance_acquire()) {
    std::printf("busy\n");
    return 0;
  }
  std::printf("acquired\n");
  // Flushed before the wait, so that a process reading the output through a pipe sees the word
  // while the lock is still held.
  std::fflush(stdout);
  // Seconds to microseconds: 1.5 becomes 1500000.
  if (hold > 0) usleep(static_cast<useconds_t>(hold * 1e6));
  return 0;
}

int dump(const ProbeArgs& args) {
  if (args.size() != 1) return probe_usage("host");
  // Standard input is read to its end as raw characters, white space included, and before the name
  // is checked, so even a refused name waits for the input to end.
  std::string data((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  if (!host_dump_name_ok(args[0])) {
    std::printf("refused\n");
    return 1;
  }
  int rc = host_dump_hex(args[0], reinterpret_cast<const uint8_t*>(data.data()), data.size());
  std::printf(rc == 0 ? "written\n" : "failed\n");
  // A refused name and a failed write both exit with 1; the printed word tells which it was.
  return rc == 0 ? 0 : 1;
}

int host(const ProbeArgs& args) {
  if (args.empty()) return probe_usage("host");
  // The word that picks the operation is cut off, so args[0] in each function above is its own
  // first argument.
  ProbeArgs rest(args.begin() + 1, args.end());
  const std::string& what = args[0];
  if (what == "heap") return heap(rest);
  if (what == "switches") return switches(rest);
  if (what == "cursor") return cursor(rest);
  if (what == "type") return type(rest);
  if (what == "instance") return instance(rest);
  if (what == "dump") return dump(rest);
  return probe_usage("host");
}

// Constructing this static object at program start registers the command.
ProbeCommand reg("host", host,
                 "heap OP... | dump NAME | switches ARG... | cursor X TOP Y H | "
                 "type TEXT [--keyboard B] [--caps B] | instance [--hold S]");
}  // namespace

// bcdtool [--exam] [--bytes] [--blocks] [--break-after N] OP ARG...   one operation
// bcdtool [--exam] [--bytes] [--blocks] [--break-after N] -           "OP ARG..." lines on standard input
// Exit status 2 when any line was unreadable (it prints BADARG).
// --break-after N arms breaks and raises the break request once the number
// library's poll has run N times, as AC/ON pressed during the work would.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "firmware/kernel/kern_state.h"
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/poll/num_poll.h"
#include "host/core/host_settings.h"
#include "host/core/key_queue.h"
#include "tools/bcdtool/bcdtool_typed.h"
#include "tools/bcdtool/bcdtool.h"

namespace {
long g_break_after = -1;
long g_polls = 0;

int counted_poll() {
  int r = num_poll_break();
  if (++g_polls == g_break_after) {
    g_breaks_armed = 1;
    g_break_request = 1;
  }
  return r;
}
}  // namespace

int main(int argc, char** argv) {
  int i = 1;
  bool bytes = false;
  g_kern_feature_byte = 1;  // the tool runs as an application does
  if (i < argc && std::strcmp(argv[i], "--exam") == 0) { host_exam_state = 1; ++i; }
  if (i < argc && std::strcmp(argv[i], "--bytes") == 0) { bytes = true; ++i; }
  if (i < argc && std::strcmp(argv[i], "--blocks") == 0) { bcdtool_show_blocks = true; ++i; }
  if (i + 1 < argc && std::strcmp(argv[i], "--break-after") == 0) {
    char* end = nullptr;
    g_break_after = std::strtol(argv[i + 1], &end, 10);
    if (!end || *end || g_break_after < 1) i = argc;  // usage
    else num_exact_set_poll(counted_poll);
    i += 2;
  }
  if (i >= argc) {
    std::fprintf(stderr, "usage: bcdtool [--exam] [--bytes] [--blocks] [--break-after N] OP ARG... | bcdtool [--exam] [--bytes] [--blocks] [--break-after N] -\n");
    return 2;
  }
  bool all_ok = true;
  if (std::strcmp(argv[i], "-") == 0 && i + 1 == argc) {
    std::string line;
    std::string out;
    while (std::getline(std::cin, line)) {
      bool ok;
      out += bcdtool_run_line(line, bytes, &ok);
      out += '\n';
      all_ok = all_ok && ok;
      if (out.size() > 65536) { std::fputs(out.c_str(), stdout); out.clear(); }
    }
    std::fputs(out.c_str(), stdout);
  } else {
    std::string line;
    for (int k = i; k < argc; ++k) {
      if (k > i) line += ' ';
      line += argv[k];
    }
    bool ok;
    std::puts(bcdtool_run_line(line, bytes, &ok).c_str());
    all_ok = ok;
  }
  return all_ok ? 0 : 2;
}

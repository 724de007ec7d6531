// orvantis-probe mem ...: calls of the main-memory store and the variable
// layer by name (see mem_calls.h), with the image loaded from and written
// to files. The SETUP record starts as after a reset, as in every other
// subcommand; --set N=V writes SETUP byte N over it first. Every function of
// the probe's call table is accepted as an op too.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "platform/fs.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/mem_calls.h"
#include "tools/orvantis-probe/probe.h"

namespace {
int mem(const ProbeArgs& args) {
  std::vector<std::string> ops;
  std::string load, image;
  std::vector<std::pair<uint32_t, uint8_t>> setup;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--set" && i + 1 < args.size()) {
      unsigned n = 0, v = 0;
      char tail = 0;
      if (std::sscanf(args[++i].c_str(), "%u=%u%c", &n, &v, &tail) != 2 || n >= kSetupSize || v > 255)
        return probe_usage("mem");
      setup.emplace_back(n, static_cast<uint8_t>(v));
    } else if ((args[i] == "--load" || args[i] == "--image") && i + 1 < args.size()) {
      std::string& target = args[i] == "--load" ? load : image;
      target = args[++i];
    }
    else if (args[i].rfind("--", 0) == 0)
      return probe_usage("mem");
    else
      ops.push_back(args[i]);
  }
  if (!load.empty()) {
    std::ifstream in(load, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return probe_usage("mem");
    if (bytes.size() != kMmSize) {
      std::fprintf(stderr, "mem: %s is not a %u-byte image\n", load.c_str(), kMmSize);
      return 2;
    }
    std::copy(bytes.begin(), bytes.end(), mm_area());
    mm_image_written();
  }
  for (int16_t i = 0; i < static_cast<int16_t>(kSetupSize); ++i) g_setup_record[i] = setup_default_byte(i);
  for (const auto& [n, v] : setup) g_setup_record[n] = v;
  for (const auto& op : ops) {
    std::string line;
    if (!mem_call(op, line)) {
      if (call_known(op)) {
        if (int code = call_run(op)) return code;
        continue;
      }
      std::fprintf(stderr, "mem: %s\n", line.c_str());
      return 2;
    }
    std::printf("%s\n", line.c_str());
  }
  if (!image.empty() && probe_write_image(image) != 0) {
    std::fprintf(stderr, "mem: cannot write %s\n", image.c_str());
    return 1;
  }
  return 0;
}

ProbeCommand reg("mem", mem, "OP... [--set N=V] [--load IMAGE] [--image IMAGE]");
}  // namespace

// orvantis-probe mem ...: calls of the main-memory store and the variable
// layer by name (see mem_calls.h), with the image loaded from and written
// to files.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "firmware/storage/mainmem/mainmem.h"
#include "platform/fs.h"
#include "tools/orvantis-probe/mem_calls.h"
#include "tools/orvantis-probe/probe.h"

namespace {
int mem(const ProbeArgs& args) {
  std::vector<std::string> ops;
  std::string load, image;
  for (size_t i = 0; i < args.size(); ++i) {
    if ((args[i] == "--load" || args[i] == "--image") && i + 1 < args.size()) {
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
  }
  for (const auto& op : ops) {
    std::string line;
    if (!mem_call(op, line)) {
      std::fprintf(stderr, "mem: %s\n", line.c_str());
      return 2;
    }
    std::printf("%s\n", line.c_str());
  }
  if (!image.empty() && plat_write_file_atomic(image, mm_area(), kMmSize) != 0) {
    std::fprintf(stderr, "mem: cannot write %s\n", image.c_str());
    return 1;
  }
  return 0;
}

ProbeCommand reg("mem", mem, "OP... [--load IMAGE] [--image IMAGE]");
}  // namespace

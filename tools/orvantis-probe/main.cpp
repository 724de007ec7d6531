// orvantis-probe: calls firmware and host functions directly and prints
// their results, one line each (formats in tools/orvantis-probe/README.md).
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "firmware/boot/install_list.h"
#include "host/keylog/firmware_sources/firmware_sources.h"
#include "tools/orvantis-probe/probe.h"

namespace {
struct Entry {
  ProbeHandler handler;
  const char* usage;
};
std::map<std::string, Entry>& registry() {
  static std::map<std::string, Entry> r;
  return r;
}
}  // namespace

ProbeCommand::ProbeCommand(const char* area, ProbeHandler handler, const char* usage) {
  registry()[area] = {handler, usage};
}

int probe_usage(const char* area) {
  auto it = registry().find(area);
  if (it != registry().end()) std::fprintf(stderr, "usage: orvantis-probe %s %s\n", area, it->second.usage);
  return 2;
}

namespace {
// help: every subcommand with its usage, or the usage of each subcommand
// named (with the scenes of `scene`), on stdout; the manual is
// tools/orvantis-probe/README.md.
int help(const ProbeArgs& args) {
  if (args.empty()) {
    for (const auto& [name, e] : registry()) std::printf("%s%s%s\n", name.c_str(), *e.usage ? " " : "", e.usage);
    return 0;
  }
  for (const std::string& name : args) {
    auto it = registry().find(name);
    if (it == registry().end()) return probe_usage("help");
    std::printf("usage: orvantis-probe %s %s\n", name.c_str(), it->second.usage);
    if (name == "scene") probe_scene_list();
  }
  return 0;
}
ProbeCommand reg_help("help", help, "[SUBCOMMAND]...");
}  // namespace

// Present only in a tree built with --coverage (tools/answers/coverage.sh):
// _exit skips the exit handlers that would write the counts.
extern "C" void __gcov_dump(void) __attribute__((weak));

int main(int argc, char** argv) {
  if (argc < 2 || !registry().count(argv[1])) {
    std::fprintf(stderr, "usage: orvantis-probe AREA ...\nareas:\n");
    for (const auto& [name, e] : registry()) std::fprintf(stderr, "  %s %s\n", name.c_str(), e.usage);
    return 2;
  }
  keylog_set_sources(keylog_firmware_sources());  // for scenes with the evaluation link
  kern_install_modules();                         // subcommands drive modules without starting the kernel
  ProbeArgs args(argv + 2, argv + argc);
  int status = registry()[argv[1]].handler(args);
  std::fflush(nullptr);
  if (__gcov_dump) __gcov_dump();
  _exit(status);  // a scene leaves the firmware thread running
}

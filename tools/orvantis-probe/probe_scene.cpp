// orvantis-probe scene NAME <headless options>: runs a test scene in place of
// the firmware, with the options of orvantis-headless.
#include <vector>

#include "host/headless/driver/run.h"
#include "host/headless/driver/scenes.h"
#include "tools/orvantis-probe/probe.h"

namespace {
int scene(const ProbeArgs& args) {
  if (args.empty()) return probe_usage("scene");
  FirmwareEntry entry = headless_scene(args[0]);
  if (!entry) return probe_usage("scene");
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>("scene"));
  for (size_t i = 1; i < args.size(); ++i) argv.push_back(const_cast<char*>(args[i].c_str()));
  return headless_main(static_cast<int>(argv.size()), argv.data(), 1, entry);
}
ProbeCommand reg("scene", scene, "echo|stall [headless options]");
}  // namespace

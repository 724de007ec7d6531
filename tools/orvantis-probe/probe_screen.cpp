// orvantis-probe screen draw CALL... [--shot F] [--painted F]: runs calls of
// the probe's call table on a white screen and writes the pictures.
#include <cstdio>

#include "tools/orvantis-probe/call_session.h"
#include "tools/orvantis-probe/probe.h"

namespace {
int screen(const ProbeArgs& args) {
  if (args.empty() || args[0] != "draw") return probe_usage("screen");
  std::vector<std::pair<std::string, std::string>> files;
  int rc = call_session_run(ProbeArgs(args.begin() + 1, args.end()), {"--shot", "--painted"}, files);
  if (rc) return rc;
  for (const auto& [option, path] : files) {
    bool ok = option == "--shot" ? call_session_write_shot(path) : call_session_write_painted(path);
    if (!ok) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
ProbeCommand reg("screen", screen, "draw CALL... [--shot FILE.png] [--painted FILE.png]");
}  // namespace

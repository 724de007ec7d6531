// orvantis-probe text CALL... [--shot F] [--trace F]: runs calls of the
// probe's call table on a white screen and writes the picture and the trace
// of the text drawn.
#include <cstdio>

#include "tools/orvantis-probe/call_session.h"
#include "tools/orvantis-probe/probe.h"

namespace {
int text(const ProbeArgs& args) {
  std::vector<std::pair<std::string, std::string>> files;
  int rc = call_session_run(args, {"--shot", "--trace"}, files);
  if (rc) return rc;
  for (const auto& [option, path] : files) {
    bool ok = option == "--shot" ? call_session_write_shot(path) : call_session_write_trace(path);
    if (!ok) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
ProbeCommand reg("text", text, "CALL... [--shot FILE.png] [--trace FILE]");
}  // namespace

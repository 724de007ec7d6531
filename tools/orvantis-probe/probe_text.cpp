// orvantis-probe text CALL... [--shot F] [--trace F]: runs calls of the
// probe's call table on a white screen and writes the picture and the trace
// of the text drawn.
#include "tools/orvantis-probe/call_session.h"
#include "tools/orvantis-probe/probe.h"

namespace {
int text(const ProbeArgs& args) {
  return call_session_run_shot_trace(args);
}
ProbeCommand reg("text", text, "CALL... [--shot FILE.png] [--trace FILE]");
}  // namespace

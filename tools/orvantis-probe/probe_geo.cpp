// orvantis-probe geo [--bytes] [--shot F.png] [--trace F] (OP... | -): the
// Geometry functions by name (geo_calls.h), one line an OP, on a white
// screen with a fresh main memory and SETUP record while the Geometry
// application runs; every call of the probe's call table and `mem` runs too.
#include <cstdio>
#include <map>

#include "tools/orvantis-probe/call_session.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/geo_calls.h"
#include "tools/orvantis-probe/geo_probe_context.h"
#include "tools/orvantis-probe/probe.h"

namespace {
int geo(const ProbeArgs& raw) {
  bool bytes = false;
  std::string shot, trace;
  ProbeArgs ops;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == "--bytes") {
      bytes = true;
    } else if ((raw[i] == "--shot" || raw[i] == "--trace") && i + 1 < raw.size()) {
      (raw[i] == "--shot" ? shot : trace) = raw[i + 1];
      ++i;
    } else if (raw[i] == "--shot" || raw[i] == "--trace") {
      return probe_usage("geo");
    } else {
      ops.push_back(raw[i]);
    }
  }
  if (ops.empty()) return probe_usage("geo");
  ops = probe_inputs(ops);
  // The Geometry application is the running one, as when its code runs.
  ExprOptions setup;
  setup.app = "@GEOM";
  if (!call_session_start() || !expr_prepare(setup)) {
    std::fprintf(stderr, "out of memory for the calculator\n");
    return 1;
  }
  // The drawing context is set up (and the work area cleared) before the
  // first OP, so that nothing drawn is wiped by its set-up.
  geo_probe_context();
  std::map<std::string, GeoValue> named;
  for (const auto& op : ops) {
    if (op.empty()) continue;
    const int rc = geo_call_run(op, named, bytes);
    std::fflush(stdout);
    if (rc) return rc;
  }
  if (!shot.empty() && !call_session_write_shot(shot)) {
    std::fprintf(stderr, "cannot write %s\n", shot.c_str());
    return 1;
  }
  if (!trace.empty() && !call_session_write_trace(trace)) {
    std::fprintf(stderr, "cannot write %s\n", trace.c_str());
    return 1;
  }
  return 0;
}
ProbeCommand reg("geo", geo, "[--bytes] [--shot FILE.png] [--trace FILE] (OP... | -)");
}  // namespace

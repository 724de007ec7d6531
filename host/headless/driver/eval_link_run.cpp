#include "host/headless/driver/eval_link_run.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "host/core/host_message.h"
#include "host/core/host_timer.h"
#include "host/headless/driver/headless_sink.h"
#include "host/headless/driver/keylog_ui.h"
#include "host/headless/driver/run.h"
#include "host/keylog/eval_link.h"
#include "host/keylog/keylog_tool.h"
#include "platform/clock.h"

namespace {
// The key-log tool on the driver's side, its records going to the partner.
class LinkSession {
 public:
  explicit LinkSession(EvalLink& link, HeadlessSink& sink)
      : ui_(sink, [&link](const uint8_t* record, size_t length) { return link.send_record(record, length); }) {}

  KeyLogTool& tool() { return ui_.tool(); }

  // The firmware thread reports its key waits here.
  intptr_t report(uint32_t code, uintptr_t wparam, intptr_t lparam) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return ui_.report(code, wparam, lparam);
  }

  // The commands of one read are handled together, the firmware's reports
  // held off meanwhile: a command sent with the key before it finds the
  // firmware still busy with that key, however the threads are scheduled.
  void frames(const std::vector<std::pair<uint32_t, std::vector<uint8_t>>>& batch) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    for (const auto& [kind, data] : batch) {
      // Kind 7 has no handler; other kinds are dropped.
      if (kind != kEvalFrameCommand) continue;
      ui_.report(HM_EVAL_COMMAND, data.size(), reinterpret_cast<intptr_t>(data.data()));
    }
  }

 private:
  HeadlessKeyLogUi ui_;
  std::recursive_mutex lock_;
};

LinkSession* g_session = nullptr;  // lives to the end of the process
}  // namespace

std::string headless_eval_link_path() {
  const char* path = std::getenv("ORVANTIS_EVAL_LINK");
  return path ? path : "";
}

namespace {
// Serves the partner until it closes, the firmware entry returns or nobody
// acts within the timeout.
int serve(const HeadlessOptions& o, HeadlessSink& sink, CThread& thread, EvalLink& link) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (;;) {
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> batch;
    EvalLink::Pump p = link.pump(50, [&batch](uint32_t kind, const uint8_t* data, size_t length) {
      batch.emplace_back(kind, std::vector<uint8_t>(data, data + length));
    });
    if (!batch.empty()) g_session->frames(batch);
    if (p.partner_closed) break;
    if (p.activity) last = Clock::now();
    if (plat_clock_mode() == ClockMode::Real) host_timer_run_due(plat_ticks_ms());
    if (thread.entry_returned()) {
      headless_write_outputs(o, sink);
      std::fprintf(stderr, "the firmware entry returned\n");
      return HEADLESS_STUCK;
    }
    if (std::chrono::duration<double>(Clock::now() - last).count() >= o.timeout) {
      headless_write_outputs(o, sink);
      std::fprintf(stderr, "no partner acted within %.1f s\n", o.timeout);
      return HEADLESS_STUCK;
    }
  }
  return headless_write_outputs(o, sink) ? HEADLESS_DONE : HEADLESS_FAILED;
}
}  // namespace

int headless_run_link(const HeadlessOptions& o, HeadlessSink& sink, CThread& thread, FirmwareEntry entry,
                      int eval_mode, bool loopback, const std::string& path) {
  // Both live to the end of the process: the firmware thread may report.
  static EvalLink* link = new EvalLink;
  std::string error;
  if (!link->listen(path, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return HEADLESS_FAILED;
  }
  g_session = new LinkSession(*link, sink);
  g_session->tool().set_mode(eval_mode);
  g_session->tool().set_loopback(loopback);
  sink.set_key_reports([](uint32_t code, uintptr_t wparam, intptr_t lparam) {
    return g_session->report(code, wparam, lparam);
  });
  if (!thread.start(entry)) {
    std::fprintf(stderr, "out of memory for the calculator\n");
    return HEADLESS_FAILED;
  }
  int status = serve(o, sink, thread, *link);
  link->close();
  return status;
}

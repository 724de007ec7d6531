/*
 * Plays a key-log evaluation inside one process, with the firmware on its own thread and the
 * player's steps on the driver thread. Firmware reports go through the sink to EvalSession, whose
 * tool loops its records back to the player; the player answers with commands to the tool and with
 * steps queued for serve. The loop in headless_run_eval starts the player after the first key
 * wait, then turns the player's state, a restart request, the entry's return or a silence as long
 * as the timeout into the exit status.
 */
#include "host/headless/driver/eval_run.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "host/core/host_message.h"
#include "host/core/host_timer.h"
#include "host/headless/driver/headless_sink.h"
#include "host/headless/driver/keylog_ui.h"
#include "host/headless/driver/run.h"
#include "host/keylog/evaluator/loopback_receive.h"
#include "host/keylog/keylog_tool.h"
#include "host/keylog/player/keylog_player.h"
#include "host/keylog/player/record_timeout.h"
#include "platform/clock.h"

namespace {
using Clock = std::chrono::steady_clock;

// The runner beside the driver's key-log tool: the steps the playback
// thread posts run on the driver thread, under the tool's lock.
class EvalSession {
 public:
  // The player's host functions use the queue members, which are declared after player_ and so are
  // built later; none of them may be called before construction is finished.
  explicit EvalSession(HeadlessSink& sink) : ui_(sink, nullptr), player_(make_player_host()) {
    KeyLogTool& tool = ui_.tool();
    tool.set_mode(KEYLOG_PLAY);
    tool.set_loopback(true);
    tool.set_evaluator([this](size_t length, const uint8_t* record) {
      // Noted before the player is asked, so even a record it does not accept puts off the
      // timeout.
      note_activity();
      if (!player_.accepts_records()) return intptr_t{0};
      return static_cast<intptr_t>(loopback_receive(length, record, player_));
    });
  }

  KeyLogPlayer& player() { return player_; }

  intptr_t report(uint32_t code, uintptr_t wparam, intptr_t lparam) {
    if (code == HM_IDLE) {
      std::lock_guard<std::mutex> q(queue_);
      // Notifying before the flag is set is fine because queue_ is held: the waiting thread can
      // test its condition only after the block ends.
      if (!first_wait_) wake_.notify_all();
      first_wait_ = true;
    }
    // queue_ is released by now. It is not recursive, so a post_step reached from this call would
    // deadlock if it were still held.
    return ui_.report(code, wparam, lparam);
  }

  // Waits up to `ms` for the first key wait or a posted step, then runs the
  // posted steps. True once the firmware has waited for a key.
  bool serve(int ms) {
    std::deque<std::function<void()>> steps;
    bool waited;
    {
      std::unique_lock<std::mutex> q(queue_);
      // first_wait_ stays true for good, so seen_ lets it end the wait only once; otherwise each
      // later call would return at once and the driver loop would spin.
      wake_.wait_for(q, std::chrono::milliseconds(ms), [this] { return !steps_.empty() || (first_wait_ && !seen_); });
      // The steps are taken out and run without queue_, so a step may post another, which waits
      // for the next serve.
      steps.swap(steps_);
      waited = first_wait_;
      seen_ = seen_ || first_wait_;
    }
    for (auto& step : steps) ui_.run(step);
    return waited;
  }

  Clock::time_point last_record() const { return Clock::time_point(Clock::duration(last_record_.load())); }
  void note_activity() { last_record_ = Clock::now().time_since_epoch().count(); }

 private:
  KeyLogPlayerHost make_player_host() {
    KeyLogPlayerHost h;
    h.send_command = [this](const uint8_t* command, size_t) {
      ui_.send(HM_EVAL_COMMAND, 0, reinterpret_cast<intptr_t>(command));
    };
    h.post_step = [this](std::function<void()> step) {
      std::lock_guard<std::mutex> q(queue_);
      steps_.push_back(std::move(step));
      wake_.notify_all();
    };
    return h;
  }

  HeadlessKeyLogUi ui_;
  KeyLogPlayer player_;
  std::mutex queue_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> steps_;
  bool first_wait_ = false;
  bool seen_ = false;
  // Kept as an atomic tick count so that it can be noted and read on different threads without a
  // lock. It starts at construction, so a firmware that never waits for a key also runs into the
  // timeout.
  std::atomic<Clock::rep> last_record_{Clock::now().time_since_epoch().count()};
};

EvalSession* g_session = nullptr;  // lives to the end of the process
}  // namespace

int headless_run_eval(const HeadlessOptions& o, HeadlessSink& sink, CThread& thread, FirmwareEntry entry,
                      const PlaybackStartRecord& record) {
  // The session must exist before the report handler is installed and the thread started, as the
  // handler uses g_session unchecked.
  g_session = new EvalSession(sink);
  sink.set_key_reports(
      [](uint32_t code, uintptr_t wparam, intptr_t lparam) { return g_session->report(code, wparam, lparam); });
  if (!thread.start(entry)) {
    std::fprintf(stderr, "out of memory for the calculator\n");
    return HEADLESS_FAILED;
  }
  KeyLogPlayer& player = g_session->player();
  bool started = false;
  for (;;) {
    const bool waited = g_session->serve(50);
    if (waited && !started) {
      started = true;
      // Restarts the timeout, so the time taken to reach the first key wait does not count against
      // the playback.
      g_session->note_activity();
      player.player_start(record);
    }
    const PlayerRunState state = player.state();
    // Tested before the other endings, so a finished playback keeps its own result even if the
    // entry has returned or a restart was requested meanwhile.
    if (state == PlayerRunState::kEnded) {
      const bool written = headless_write_outputs(o, sink);
      const std::string mismatches = player.mismatch_line();
      if (!mismatches.empty()) std::fprintf(stderr, "%s\n", mismatches.c_str());
      // Listed scripts that were skipped leave the run unfinished, as a stop does.
      const std::string unplayed = player.unplayed_line();
      if (!unplayed.empty()) {
        std::fprintf(stderr, "%s\n", unplayed.c_str());
        return HEADLESS_BAD_ARGS;
      }
      // A failed write outranks a clean end, but skipped scripts have already returned
      // HEADLESS_BAD_ARGS above whether or not the write worked.
      return !written ? HEADLESS_FAILED : player.end_result() == kStepEndedClean ? HEADLESS_DONE : HEADLESS_FAILED;
    }
    if (state == PlayerRunState::kStopped || sink.done()) {
      headless_write_outputs(o, sink);
      if (sink.done())
        std::fprintf(stderr, "evaluation run stopped by a restart request\n");
      else
        std::fprintf(stderr, "%s\n", player.failure_line().c_str());
      return HEADLESS_BAD_ARGS;
    }
    if (thread.entry_returned()) {
      headless_write_outputs(o, sink);
      std::fprintf(stderr, "the firmware entry returned\n");
      return HEADLESS_STUCK;
    }
    // The loop comes round at least every 50 ms plus the time its steps take, which bounds how
    // late a due timer runs here.
    if (plat_clock_mode() == ClockMode::Real) host_timer_run_due(plat_ticks_ms());
    if (std::chrono::duration<double>(Clock::now() - g_session->last_record()).count() >= o.timeout) {
      headless_write_outputs(o, sink);
      std::fprintf(stderr, "%s\n", player_no_record_line(o.timeout).c_str());
      return HEADLESS_STUCK;
    }
  }
}

/*
 * Sets up one run of a firmware entry without a window and turns its outcome into an exit status.
 * The steps that can refuse the run come first: the documents folder, the instance lock, then the
 * evaluation switches. After that the sink is installed and the entry starts on its own thread,
 * while the calling thread loops until the sink is done, the entry returns or key waits stop
 * coming. Evaluation and link runs branch off to their own functions before that loop.
 */
#include "host/headless/driver/run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "host/core/calc_ram.h"
#include "host/core/host_settings.h"
#include "host/core/instance_lock.h"
#include "host/core/key_queue.h"
#include "host/headless/driver/drop_typing.h"
#include "host/headless/driver/eval_link_run.h"
#include "host/headless/driver/eval_run.h"
#include "host/headless/driver/headless_sink.h"
#include "host/headless/driver/png_writer.h"
#include "host/keylog/player/player_start_record.h"
#include "platform/paths.h"

namespace {
void say_not_written(const char* option, const std::string& path, int error) {
  std::fprintf(stderr, "cannot write %s %s: %s\n", option, path.c_str(), std::strerror(error));
}
}  // namespace

// Each output is tried and reported on its own: a failed trace still lets the shot be written, and
// one failure makes the result false.
bool headless_write_outputs(const HeadlessOptions& o, HeadlessSink& sink) {
  bool ok = true;
  if (!o.trace.empty()) {
    if (const int error = sink.end_trace()) {
      say_not_written("--trace", o.trace, error);
      ok = false;
    }
  }
  if (!o.shot.empty() && g_video_memory && !write_screen_png(o.shot, g_video_memory)) {
    say_not_written("--shot", o.shot, errno);
    ok = false;
  }
  return ok;
}

namespace {
// Read by headless_run while it sets up the sink, so a later change does not reach a run already
// going.
bool (*g_after_items)() = nullptr;
}  // namespace

void headless_set_after_items(bool (*feed)()) { g_after_items = feed; }

int headless_run(const HeadlessOptions& o, FirmwareEntry entry) {
  plat_clock_set_mode(o.clock);
  if (!o.documents.empty()) {
    std::error_code made, seen;
    std::filesystem::create_directories(o.documents, made);
    // The folder's existence decides, not the error of the creation. When creation gave no error
    // but the path is still no folder, the message falls back to ENOTDIR.
    if (!std::filesystem::is_directory(o.documents, seen)) {
      const std::string why = made ? made.message() : std::strerror(ENOTDIR);
      std::fprintf(stderr, "cannot create documents folder %s: %s\n%s", o.documents.c_str(), why.c_str(),
                   kHeadlessUsage);
      return HEADLESS_BAD_ARGS;
    }
    // Made absolute now, so a later change of the working folder cannot move it.
    plat_set_documents_dir(std::filesystem::absolute(o.documents).string());
  }
  // One simulator per storage folder.
  switch (host_instance_lock()) {
    case InstanceLock::Taken: break;
    case InstanceLock::InUse:
      std::fprintf(stderr, "the storage folder is in use\n");
      return HEADLESS_IN_USE;
    case InstanceLock::CannotCreate:
      std::fprintf(stderr, "cannot create the lock %s: %s\n", host_instance_lock_path().c_str(), std::strerror(errno));
      return HEADLESS_FAILED;
  }
  const CommandLine line = host_split_command_line(o.program_args);
  ViewSwitches view = host_apply_switches(line.switches);
  host_automation_flag = view.automation ? 1 : 0;
  PlaybackStartRecord eval_record;
  if (view.auto_run) {
    // An evaluation run plays its own keys.
    std::string reason;
    if (!o.items.empty()) reason = "--keys and --type cannot be given with an evaluation run";
    // The order matters: a reason set above skips player_start_record, which would otherwise fill
    // either the record or the reason.
    if (!reason.empty() || !player_start_record(line, view, player_program_name(), &eval_record, &reason)) {
      std::fprintf(stderr, "%s\n", reason.c_str());
      return HEADLESS_BAD_ARGS;
    }
  }

  // Both live to the end of the process: the firmware thread is never stopped.
  static HeadlessSink* sink = new HeadlessSink(o.items, !o.trace.empty());
  // The trace goes to its file as it is drawn; a failure shows at the end.
  if (!o.trace.empty()) sink->stream_trace(o.trace);
  host_set_sink(sink);
  if (o.clock == ClockMode::Virtual) key_set_poll_hook([] { sink->on_poll(); });
  // Dropped scripts win over a feeder set by the caller: with both given, g_after_items is not
  // used.
  if (!o.drops.empty()) {
    static HeadlessDropTyping* drops = new HeadlessDropTyping(o.drops, view.eval_mode, *sink);
    sink->set_after_items([] { return drops->feed(); }, o.drop_at);
  } else if (g_after_items) {
    sink->set_after_items(g_after_items);
  }
  static CThread* thread = new CThread;
  if (view.auto_run) return headless_run_eval(o, *sink, *thread, entry, eval_record);
  const std::string link = headless_eval_link_path();
  if (!link.empty()) return headless_run_link(o, *sink, *thread, entry, view.eval_mode, view.auto_run, link);
  if (!thread->start(entry)) {
    std::fprintf(stderr, "out of memory for the calculator\n");
    return HEADLESS_FAILED;
  }

  uint32_t seen = g_key_wait_count;
  double idle_for = 0;
  const double step = 0.05;
  for (;;) {
    // Tested before the entry's return, so a run that is done in the same round still counts as
    // finished.
    if (sink->wait_done(step)) break;
    if (thread->entry_returned()) {
      // The outputs are still written for a stuck run, but their result does not change the
      // status.
      headless_write_outputs(o, *sink);
      std::fprintf(stderr, "the firmware entry returned\n");
      return HEADLESS_STUCK;
    }
    uint32_t now = g_key_wait_count;
    // Compared for a difference, not for growth, so the 32-bit count may wrap around.
    if (now != seen) {
      seen = now;
      idle_for = 0;
    } else if ((idle_for += step) >= o.timeout) {
      headless_write_outputs(o, *sink);
      std::fprintf(stderr, "no key wait within %.1f s\n", o.timeout);
      return HEADLESS_STUCK;
    }
  }
  return headless_write_outputs(o, *sink) ? HEADLESS_DONE : HEADLESS_FAILED;
}

int headless_main(int argc, char** argv, int first, FirmwareEntry entry) {
  HeadlessOptions o;
  std::string error;
  if (!headless_parse(argc, argv, first, o, error)) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), kHeadlessUsage);
    return HEADLESS_BAD_ARGS;
  }
  return headless_run(o, entry);
}

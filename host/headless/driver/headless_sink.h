#pragma once
// The host side of a headless run: feeds the key script at each key wait,
// records the trace, and tells the driver when the run is over. A run of
// WAIT and POST items presses its keys while the firmware runs, as a user at
// the window would. On the real clock the driver thread plays it; on the
// virtual clock the firmware thread plays it itself at its polls (on_poll)
// and key waits, so that every replay presses each key at the same poll.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "host/core/host_message.h"
#include "host/headless/driver/options.h"

class HeadlessSink : public HostSink {
 public:
  // `keep_trace`: the drawn strings and boxes are kept for trace_lines();
  // without it they are dropped as they come (a long run would grow by each).
  HeadlessSink(std::vector<ScriptItem> items, bool keep_trace) : items_(std::move(items)), keep_trace_(keep_trace) {}

  intptr_t on_message(uint32_t code, uintptr_t wparam, intptr_t lparam) override;
  void on_text(int x, int y, const char* font, const std::vector<uint32_t>& units) override;
  int message_box(const std::string& utf8_text) override;
  bool pick_folder(const std::string& initial, std::string& out) override;

  // Waits until the run is over or `seconds` pass; true when over. Runs the
  // host timers that fall due meanwhile (this is the driver thread).
  bool wait_done(double seconds);
  // Hands the firmware's idle and key-read reports (0x806C, 0x806B) to the
  // key-log tool instead of the key script.
  using KeyReportHandler = intptr_t (*)(uint32_t code, uintptr_t wparam, intptr_t lparam);
  void set_key_reports(KeyReportHandler handler) { key_reports_ = handler; }
  // Called at a key wait once the script's items before `at` are done: true
  // when it queued a key, false when it has nothing more; then the items
  // from `at` go on, and the run ends when they are done too.
  void set_after_items(std::function<bool()> feed, size_t at = SIZE_MAX) {
    after_items_ = std::move(feed);
    items_end_ = std::min(at, items_.size());
  }
  bool done();
  // Firmware thread, at each keyboard poll on the virtual clock (the key
  // queue's poll hook): plays the post run as far as the queue lets it.
  void on_poll();
  std::vector<std::string> trace_lines();
  void add_line(const std::string& line);
  // Writes each trace line to `path` as it comes, one per line, instead of
  // keeping it for trace_lines() (a long run's memory stays flat). False
  // when the file cannot be created; the lines are dropped then.
  bool stream_trace(const std::string& path);
  // Closes the streamed trace (lines after it are dropped): 0, or the
  // system's error of the first step that failed (creating, writing,
  // closing).
  int end_trace();

 private:
  // Plays script items until one queues an event or the driver takes over;
  // false when none is left.
  bool feed_next();
  // Index past the last POST of the WAIT/POST run at `from` (`from`: none).
  size_t post_run_end(size_t from) const;
  // Driver thread, real clock, `mutex_` held by `lock`: plays the post run
  // as far as the firmware lets it.
  void drive_posts(std::unique_lock<std::mutex>& lock);
  // Firmware thread, virtual clock: steps over the post run's WAITs and
  // presses its next POST once no key waits before it. True when a key is
  // queued (that POST, or one before it); false once the run is over.
  bool play_post_run();
  // Firmware thread, virtual clock: a WAIT; the timers that fell due run.
  void advance_clock(uint32_t ms);
  bool post_ready();
  void finish_and_park();
  // From the firmware thread: has the driver thread run the due timers and
  // waits until it has; returns how many ran.
  uint32_t run_timers_on_driver();

  std::vector<ScriptItem> items_;
  const bool keep_trace_;
  KeyReportHandler key_reports_ = nullptr;  // set before the firmware starts
  std::function<bool()> after_items_;       // likewise; dropped by the firmware thread once done
  size_t next_ = 0;          // guarded by mutex_
  size_t items_end_ = items_.size();  // guarded by mutex_: items from it wait for after_items_
  size_t driver_end_ = 0;             // items [next_, driver_end_) are the post run
  std::atomic<bool> driving_{false};  // set with driver_end_: a poll need not lock when clear
  bool firmware_waiting_ = false;  // the firmware waits for the driver's key
  bool poll_marked_ = false;
  uint32_t poll_mark_ = 0;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool done_ = false;
  bool timers_wanted_ = false;
  uint32_t timers_ran_ = 0;
  std::vector<std::string> lines_;
  std::FILE* trace_file_ = nullptr;  // guarded by mutex_
  bool trace_streamed_ = false;      // guarded by mutex_: stream_trace was asked for
  int trace_error_ = 0;              // guarded by mutex_: the first error of the trace file
};

// The quoted text of a trace line: UTF-8 with \\ and \" escaped and
// unmapped calculator codes as \{XXXX}.
std::string trace_quote(const std::vector<uint32_t>& units);

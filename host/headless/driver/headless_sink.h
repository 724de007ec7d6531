#pragma once
// The host side of a headless run: feeds the key script at each key wait,
// records the trace, and tells the driver when the run is over.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "host/core/host_message.h"
#include "host/headless/driver/options.h"

class HeadlessSink : public HostSink {
 public:
  explicit HeadlessSink(std::vector<ScriptItem> items) : items_(std::move(items)) {}

  intptr_t on_message(uint32_t code, uintptr_t wparam, intptr_t lparam) override;
  void on_text(int x, int y, const char* font, const std::vector<uint32_t>& units) override;
  int message_box(const std::string& utf8_text) override;
  bool pick_folder(const std::string& initial, std::string& out) override;

  // Waits until the run is over or `seconds` pass; true when over. Runs the
  // host timers that fall due meanwhile (this is the driver thread).
  bool wait_done(double seconds);
  bool done();
  std::vector<std::string> trace_lines();
  void add_line(const std::string& line);

 private:
  // Plays script items until one queues an event; false when none is left.
  bool feed_next();
  void finish_and_park();
  // From the firmware thread: has the driver thread run the due timers and
  // waits until it has; returns how many ran.
  uint32_t run_timers_on_driver();

  std::vector<ScriptItem> items_;
  size_t next_ = 0;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool done_ = false;
  bool timers_wanted_ = false;
  uint32_t timers_ran_ = 0;
  std::vector<std::string> lines_;
};

// The quoted text of a trace line: UTF-8 with \\ and \" escaped and
// unmapped calculator codes as \{XXXX}.
std::string trace_quote(const std::vector<uint32_t>& units);

#pragma once
// The key-log tool on the headless driver's side: one lock stands for the
// UI thread, taken by the firmware thread's reports and by the driver's own
// work. Records the tool posts are handled (copied) once the handler that
// posted them returns, as the window's queued messages are.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "host/keylog/keylog_tool.h"

class HeadlessSink;

class HeadlessKeyLogUi {
 public:
  // `partner` hands a record to an evaluation program (null: none).
  HeadlessKeyLogUi(HeadlessSink& sink, std::function<bool(const uint8_t*, size_t)> partner);

  KeyLogTool& tool() { return tool_; }
  // Takes the lock, handles the message, then the records it posted.
  intptr_t report(uint32_t code, uintptr_t wparam, intptr_t lparam);
  // Takes the lock, runs `work`, then the records it posted.
  void run(const std::function<void()>& work);
  // With the lock held (inside report or run): a message handled now.
  intptr_t send(uint32_t code, uintptr_t wparam, intptr_t lparam);

 private:
  void drain();

  std::mutex mutex_;
  KeyLogTool tool_;
  std::deque<std::pair<uint32_t, std::vector<uint8_t>>> posted_;
};

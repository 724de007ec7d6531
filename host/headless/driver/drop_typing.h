#pragma once
// Dropped script files in a headless run (--drop): the window's typing
// steps, run at the firmware's key waits once the items given before the
// first --drop are done (the items after it wait for the typing's end),
// since nothing moves the virtual clock in between. At most one typed key
// reaches each key wait, as in the window.
#include <string>
#include <vector>

#include "host/keylog/dropkeys/input_key_from_file.h"
#include "host/keylog/keylog_tool.h"

class HeadlessSink;

class HeadlessDropTyping {
 public:
  // The files form one drop, handed over now; `mode` is the key-log mode.
  HeadlessDropTyping(const std::vector<std::string>& files, int mode, HeadlessSink& sink);
  // At a key wait (the firmware is idle): queues the next typed key and
  // returns true, or returns false once the typing has ended.
  bool feed();

 private:
  KeyLogTool tool_;
  InputKeyFromFile input_;
  bool start_timer_ = false;
  bool step_timer_ = false;
};

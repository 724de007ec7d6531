#include "host/headless/driver/drop_typing.h"

#include "host/core/key_queue.h"
#include "host/headless/driver/headless_sink.h"

namespace {
KeyLogHost tool_host(HeadlessSink& sink) {
  KeyLogHost h;
  h.box = [&sink](const std::string& text) { sink.message_box(text); };
  return h;
}
}  // namespace

HeadlessDropTyping::HeadlessDropTyping(const std::vector<std::string>& files, int mode, HeadlessSink& sink)
    : tool_(tool_host(sink)), input_([this, &sink] {
        InputKeyHost h;
        h.start_timer = [this](int id, int) { (id == kTimerDropStart ? start_timer_ : step_timer_) = true; };
        h.kill_timer = [this](int id) { (id == kTimerDropStart ? start_timer_ : step_timer_) = false; };
        h.box = [&sink](const std::string& text, const std::string&) { sink.message_box(text); };
        return h;
      }()) {
  if (mode != KEYLOG_NORMAL) tool_.set_mode(mode);
  input_.inputkey_on_drop(files);
}

bool HeadlessDropTyping::feed() {
  tool_.keylog_on_idle();
  for (;;) {
    if (step_timer_) {
      uint32_t before = key_queue_count();
      input_.keylog_drop_step(tool_);
      if (key_queue_count() != before) return true;
      // A key the tool refused leaves it waiting for an idle report that
      // this wait has already given: nothing more can go in.
      if (step_timer_ && !tool_.firmware_idle()) return false;
      continue;
    }
    if (!start_timer_) return false;
    input_.keylog_drop_start();
  }
}

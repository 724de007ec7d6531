#include "host/headless/driver/drop_typing.h"

#include <iconv.h>

#include "host/core/host_close_services.h"
#include "host/core/key_queue.h"
#include "host/headless/driver/headless_sink.h"

namespace {
// Message n of the current language in UTF-8. The typing runs at the
// firmware's key waits, on its thread, where the message hook may run.
std::string message_utf8(int32_t n) {
  const HostCloseServices& services = host_close_services();
  std::string text;
  uint16_t code_page = 0;
  if (!services.message || !services.message(n, &text, &code_page)) return "";
  if (code_page != 932 && code_page != 936) return text;
  iconv_t cd = iconv_open("UTF-8", code_page == 932 ? "CP932" : "CP936");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "";
  std::string out(text.size() * 4 + 4, '\0');
  char* in = text.data();
  size_t in_left = text.size(), out_left = out.size();
  char* to = out.data();
  const bool whole = iconv(cd, &in, &in_left, &to, &out_left) != static_cast<size_t>(-1);
  iconv_close(cd);
  out.resize(out.size() - out_left);
  return whole ? out : "";
}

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
        h.message = message_utf8;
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

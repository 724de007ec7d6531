/*
 * Ties the key-log tool to the headless driver: messages enter the tool under one lock, and the
 * records it posts meanwhile wait in a queue that is emptied before the lock is released. The
 * tool's own send callback comes back through send, which takes no lock because its caller already
 * holds it.
 */
#include "host/headless/driver/keylog_ui.h"

#include <string>

#include "host/headless/driver/headless_sink.h"

namespace {
KeyLogHost make_host(HeadlessKeyLogUi* ui, std::deque<std::pair<uint32_t, std::vector<uint8_t>>>* posted,
                     HeadlessSink& sink, std::function<bool(const uint8_t*, size_t)> partner) {
  KeyLogHost h;
  // The record is copied because its bytes need not outlive this call; a null pointer queues an
  // empty record whatever wparam says.
  h.post = [posted](uint32_t code, uintptr_t wparam, intptr_t lparam) {
    const auto* p = reinterpret_cast<const uint8_t*>(lparam);
    posted->push_back({code, std::vector<uint8_t>(p, p + (p ? wparam : 0))});
  };
  h.send = [ui](uint32_t code, uintptr_t wparam, intptr_t lparam) { return ui->send(code, wparam, lparam); };
  h.partner = std::move(partner);
  h.box = [&sink](const std::string& text) { sink.message_box(text); };
  return h;
}
}  // namespace

HeadlessKeyLogUi::HeadlessKeyLogUi(HeadlessSink& sink, std::function<bool(const uint8_t*, size_t)> partner)
    : tool_(make_host(this, &posted_, sink, std::move(partner))) {}

intptr_t HeadlessKeyLogUi::send(uint32_t code, uintptr_t wparam, intptr_t lparam) {
  intptr_t result = 0;
  tool_.handle_message(code, wparam, lparam, &result);
  return result;
}

intptr_t HeadlessKeyLogUi::report(uint32_t code, uintptr_t wparam, intptr_t lparam) {
  std::lock_guard<std::mutex> lock(mutex_);
  const intptr_t result = send(code, wparam, lparam);
  drain();
  return result;
}

// The mutex is not recursive, so work must call send, not report or run.
void HeadlessKeyLogUi::run(const std::function<void()>& work) {
  std::lock_guard<std::mutex> lock(mutex_);
  work();
  drain();
}

void HeadlessKeyLogUi::drain() {
  while (!posted_.empty()) {
    // Moved out first, so the bytes stay alive during send, which may queue further records for
    // this same loop.
    auto [code, bytes] = std::move(posted_.front());
    posted_.pop_front();
    send(code, bytes.size(), reinterpret_cast<intptr_t>(bytes.data()));
  }
}

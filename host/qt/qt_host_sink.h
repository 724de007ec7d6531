#pragma once
// The window's side of the host messages: every call from the firmware
// thread becomes a call on the UI thread, and the firmware waits until the
// UI thread has handled it, as with a synchronous window message. Once the
// window closes, every waiting and every later call returns at once.
#include <QPointer>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "host/core/host_message.h"

class CqelView;

class QtHostSink : public HostSink {
 public:
  // Defined where the view is complete: the guarded pointer needs its type.
  explicit QtHostSink(CqelView* view);

  intptr_t on_message(uint32_t code, uintptr_t wparam, intptr_t lparam) override;
  int message_box(const std::string& utf8_text) override;
  bool pick_folder(const std::string& initial, std::string& out) override;

  // The window is going: wakes every waiting caller; later calls return 0.
  void close();
  bool closing() const { return closing_; }

 private:
  // Runs `work` on the UI thread and waits for it, or until closing.
  template <class Work>
  void call_on_ui(Work work);

  QPointer<CqelView> view_;
  std::atomic<bool> closing_{false};
  std::mutex mutex_;
  std::condition_variable done_;
};

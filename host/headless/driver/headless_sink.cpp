#include "host/headless/driver/headless_sink.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "host/core/calc_ram.h"
#include "host/core/host_settings.h"
#include "host/core/host_timer.h"
#include "host/core/key_queue.h"
#include "host/core/key_typing.h"
#include "host/core/screen_painter.h"
#include "platform/clock.h"

std::string trace_quote(const std::vector<uint32_t>& units) {
  std::string s = "\"";
  for (uint32_t u : units) {
    if (u & kTraceUnmapped) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "\\{%04X}", u & 0xFFFF);
      s += buf;
    } else if (u == '\\') {
      s += "\\\\";
    } else if (u == '"') {
      s += "\\\"";
    } else {
      s += utf8_encode(u);
    }
  }
  return s + "\"";
}

size_t HeadlessSink::post_run_end(size_t from) const {
  size_t end = from;
  for (size_t i = from; i < items_end_; ++i) {
    if (items_[i].kind == ScriptItem::Post) end = i + 1;
    else if (items_[i].kind != ScriptItem::Wait) break;
  }
  return end;
}

bool HeadlessSink::feed_next() {
  for (;;) {
    ScriptItem it;
    bool post_run;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (driver_end_ <= next_) driver_end_ = post_run_end(next_);
      post_run = driver_end_ > next_;
      driving_ = post_run;
      if (post_run && plat_clock_mode() == ClockMode::Real) {
        // The driver presses the next key; this key wait takes it.
        firmware_waiting_ = true;
        cv_.notify_all();
        return true;
      }
      if (!post_run) {
        if (next_ >= items_end_) return false;
        it = items_[next_++];
      }
    }
    if (post_run) {
      // On the virtual clock this key wait plays the post run as a poll does.
      if (play_post_run()) return true;
      continue;
    }
    if (it.kind == ScriptItem::Wait) {
      if (plat_clock_mode() == ClockMode::Virtual) {
        // When a timer that fell due queued a key, the next item waits for
        // the next key wait.
        uint32_t before = key_queue_count();
        advance_clock(it.ms);
        if (key_queue_count() != before) return true;
      } else {
        plat_host_wait_ms(it.ms);
      }
      continue;
    }
    uint32_t before = key_queue_count();
    if (it.kind == ScriptItem::Key) {
      key_post_matrix(it.column, it.row, 0, 1);
    } else if (it.kind == ScriptItem::Code) {
      key_push_code(it.code, 0);
    } else {
      key_type_char(it.ch, TypingFlags{});
    }
    if (key_queue_count() != before) {
      // Keys pressed during the run this key starts form the post run now.
      std::lock_guard<std::mutex> lock(mutex_);
      driver_end_ = post_run_end(next_);
      driving_ = driver_end_ > next_;
      firmware_waiting_ = false;
      poll_marked_ = false;
      cv_.notify_all();
      return true;
    }
  }
}

// A key pressed during a run goes in once the firmware has taken the keys
// before it and looks at the keyboard again (its next poll or key wait), so
// that it is neither taken for an earlier screen's key nor flushed unseen.
// On the virtual clock the firmware's own polls and key waits play the run
// (play_post_run); the driver plays it only on the real clock.
bool HeadlessSink::post_ready() {
  if (firmware_waiting_) return true;
  uint32_t polls = g_key_poll_count.load();
  if (!poll_marked_) {
    if (key_queue_count() != 0) return false;
    poll_marked_ = true;
    poll_mark_ = polls;
    return false;
  }
  return polls != poll_mark_;
}

void HeadlessSink::drive_posts(std::unique_lock<std::mutex>& lock) {
  while (next_ < driver_end_) {
    ScriptItem it = items_[next_];
    if (it.kind == ScriptItem::Wait) {
      lock.unlock();
      plat_host_wait_ms(it.ms);
      lock.lock();
      ++next_;
    } else {
      if (!post_ready()) return;
      // Taken before it goes in: a poll of the run it starts must not
      // press it again.
      ++next_;
      firmware_waiting_ = false;
      poll_marked_ = false;
      lock.unlock();
      key_post_matrix(it.column, it.row, 0, 1);
      lock.lock();
    }
  }
}

void HeadlessSink::advance_clock(uint32_t ms) {
  plat_clock_advance(ms);
  // Timers that fell due run now, while the firmware waits for them.
  if (host_timer_any_due(plat_ticks_ms())) run_timers_on_driver();
}

bool HeadlessSink::play_post_run() {
  for (;;) {
    ScriptItem it;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (next_ >= driver_end_) {
        driving_ = false;
        return false;
      }
      // A key still queued goes first: a timer's, or one key-log playback
      // keeps through a flush.
      if (key_queue_count() != 0) return true;
      it = items_[next_++];
    }
    if (it.kind == ScriptItem::Wait) {
      advance_clock(it.ms);
      continue;
    }
    key_post_matrix(it.column, it.row, 0, 1);
    return true;
  }
}

void HeadlessSink::on_poll() {
  if (driving_.load(std::memory_order_relaxed)) play_post_run();
}

void HeadlessSink::finish_and_park() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_ = true;
  cv_.notify_all();
  // The firmware thread stays here until the process ends.
  cv_.wait(lock, [] { return false; });
}

intptr_t HeadlessSink::on_message(uint32_t code, uintptr_t wparam, intptr_t lparam) {
  bool handled = false;
  // The repaint messages run the window's handlers on the headless screen copy.
  if (g_screen_copy) screen_on_message(*g_screen_copy, g_video_memory, code, lparam, &handled);
  if (handled) return 0;
  if (key_reports_ && (code == HM_IDLE || code == HM_HELD_KEY)) return key_reports_(code, wparam, lparam);
  if (code == HM_IDLE) {
    for (;;) {
      if (feed_next() || (after_items_ && after_items_())) break;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (items_end_ < items_.size()) {
          // The feeder is done: the items given after it go on.
          after_items_ = nullptr;
          items_end_ = items_.size();
          continue;
        }
      }
      finish_and_park();
    }
  } else if (code == HM_EXAM_RESTART) {
    uint32_t state = host_exam_state;
    const char* sw = state == EXAM_NORMAL ? " /before_exam" : state == EXAM_ENTERING ? " /exam" : "";
    add_line(std::string("RESTART") + sw);
    finish_and_park();
  }
  return 0;
}

void HeadlessSink::on_text(int x, int y, const char* font, const std::vector<uint32_t>& units) {
  if (!keep_trace_) return;
  add_line("TEXT x=" + std::to_string(x) + " y=" + std::to_string(y) + " " + font + " " + trace_quote(units));
}

int HeadlessSink::message_box(const std::string& utf8_text) {
  if (!keep_trace_) return 1;
  std::vector<uint32_t> units;
  if (!utf8_decode(utf8_text, units)) units.assign(utf8_text.begin(), utf8_text.end());
  add_line("BOX " + trace_quote(units));
  return 1;
}

bool HeadlessSink::pick_folder(const std::string&, std::string& out) {
  const char* pick = std::getenv("ORVANTIS_PICK_FOLDER");
  if (!pick || !*pick) return false;
  out = pick;
  return true;
}

namespace {
// 0, or the system's error when the line could not be written.
int write_trace_line(std::FILE* f, const std::string& line) {
  errno = 0;
  if (std::fwrite(line.data(), 1, line.size(), f) == line.size() && std::fputc('\n', f) != EOF) return 0;
  return errno ? errno : EIO;
}
}  // namespace

void HeadlessSink::add_line(const std::string& line) {
  if (!keep_trace_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!trace_streamed_) {
    lines_.push_back(line);
    return;
  }
  if (trace_file_ && !trace_error_) trace_error_ = write_trace_line(trace_file_, line);
}

bool HeadlessSink::stream_trace(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  trace_streamed_ = true;
  trace_file_ = std::fopen(path.c_str(), "wb");
  if (!trace_file_) {
    trace_error_ = errno;
    return false;
  }
  for (const std::string& line : lines_)
    if (!trace_error_) trace_error_ = write_trace_line(trace_file_, line);
  lines_.clear();
  lines_.shrink_to_fit();
  return true;
}

int HeadlessSink::end_trace() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!trace_file_) return trace_error_;
  errno = 0;
  if (std::fflush(trace_file_) != 0 && !trace_error_) trace_error_ = errno ? errno : EIO;
  if (std::fclose(trace_file_) != 0 && !trace_error_) trace_error_ = errno ? errno : EIO;
  trace_file_ = nullptr;
  return trace_error_;
}

uint32_t HeadlessSink::run_timers_on_driver() {
  std::unique_lock<std::mutex> lock(mutex_);
  timers_wanted_ = true;
  cv_.notify_all();
  cv_.wait(lock, [this] { return !timers_wanted_; });
  return timers_ran_;
}

bool HeadlessSink::wait_done(double seconds) {
  auto until = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // On the real clock, while the driver has items to play, it looks every
    // millisecond at the firmware's polls and key waits, which signal nothing.
    bool driving = plat_clock_mode() == ClockMode::Real && next_ < driver_end_;
    auto wake = driving ? std::min(until, std::chrono::steady_clock::now() + std::chrono::milliseconds(1)) : until;
    if (cv_.wait_until(lock, wake, [this] { return done_ || timers_wanted_; })) {
      if (done_) return true;
      lock.unlock();
      uint32_t ran = host_timer_run_due(plat_ticks_ms());
      lock.lock();
      timers_ran_ = ran;
      timers_wanted_ = false;
      cv_.notify_all();
      continue;
    }
    if (driving) drive_posts(lock);
    if (std::chrono::steady_clock::now() < until) continue;
    if (plat_clock_mode() == ClockMode::Real) {
      lock.unlock();
      host_timer_run_due(plat_ticks_ms());
      lock.lock();
    }
    return done_;
  }
}

bool HeadlessSink::done() {
  std::lock_guard<std::mutex> lock(mutex_);
  return done_;
}

std::vector<std::string> HeadlessSink::trace_lines() {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}
